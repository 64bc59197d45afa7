/*
 * Moves perk state between the perk slots, the character's record, the settings store and the stat
 * block. Showing the window loads the group states, the learned flags and the active slots in that
 * order, then uncovers the groups that are open; pausing, resuming or hiding it writes the state
 * back. Stored perks are matched to list slots by key, and an active slot refers to the same Perk
 * object as its list slot, so a learned flag changed through one is seen through the other. The
 * keys held by the active slots are copied to the stat block as a complete replacement list.
 */
#include "player/perks/perks_tab.h"

#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "player/perks/perk.h"
#include "player/perks/perk_slot.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {
namespace {

constexpr std::string_view kOpen = "Open";

Perk* PerkOf(const engine::Ref<PerkSlot>& slot) { return slot ? slot->perk.Get() : nullptr; }

}  // namespace

void PerksTab::Describe(engine::Schema<PerksTab>& schema) {
    schema.Optional("activePerks", &PerksTab::activePerks);
    schema.Optional("allPerks", &PerksTab::allPerks);
    schema.Optional("highLevelSlots", &PerksTab::highLevelSlots);
    schema.Optional("blockPanels", &PerksTab::blockPanels);
    schema.Optional("prematureSlots", &PerksTab::prematureSlots);
    schema.Optional("prematureSlotsPrices", &PerksTab::prematureSlotsPrices);
    schema.Optional("levelThresholds", &PerksTab::levelThresholds);
    schema.Action("ResetPerks", &PerksTab::ResetPerks);
    schema.Action("SavePerks", &PerksTab::SavePerks);
}

// Either lookup may find nothing; Settings() and Stats() then fall back to another source at each
// call, so code here goes through them and checks the result for null.
void PerksTab::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
    Init(container.TryResolve<PlayerStats>());
}

void PerksTab::Init(PlayerStats* playerStats) { playerStats_ = playerStats; }

PlayerStats* PerksTab::Stats() const {
    if (PlayerStats* stats = playerStats_.Get()) return stats;
    return PlayerStats::Instance();
}

engine::SettingsStore* PerksTab::Settings() const {
    if (settings_) return settings_;
    // Loaded before the window was ever shown: it has not been injected yet.
    return Owner().ContextForInjection().TryResolve<engine::SettingsStore>();
}

void PerksTab::OnCreate() { singleton_ = this; }

void PerksTab::OnEnable() {
    // The order matters. CheckRequired reads the group states that LoadPrematureSlots fetches, and
    // LoadActivePerks marks the perks it places as learned, which LoadPerks could overwrite with a
    // stored "not learned" if it ran afterwards.
    LoadPrematureSlots();
    LoadPerks();
    LoadActivePerks();
    CheckRequired();
    if (engine::Engine::Exists()) {
        auto& engine = engine::Engine::Current();
        engine.OnPause.Add(this, &PerksTab::OnPauseOrResume);
        engine.OnResume.Add(this, &PerksTab::OnPauseOrResume);
    }
}

void PerksTab::OnDisable() {
    if (engine::Engine::Exists()) {
        auto& engine = engine::Engine::Current();
        engine.OnResume.Remove(this, &PerksTab::OnPauseOrResume);
        engine.OnPause.Remove(this, &PerksTab::OnPauseOrResume);
    }
    // Hiding the window saves as well, even when no engine exists and there were no callbacks to
    // remove.
    OnPauseOrResume();
}

void PerksTab::OnDestroy() {
    // A newer window may have taken the reference over in its OnCreate; clearing it
    // unconditionally would make Singleton() lose that one.
    if (singleton_.Get() == this) singleton_.Reset();
}

void PerksTab::OnPauseOrResume() {
    SavePrematureSlots();
    SavePerks();
}

// Keeps characters apart in the shared settings: group 1 of a character named Ada gives
// "prematureSlot1Ada", and without a current record the key ends after the number.
std::string PerksTab::PrematureKey(std::size_t group) const {
    const auto record = LoadResources::CurrentSessionData();
    return "prematureSlot" + std::to_string(group) + (record ? record->CharacterName : std::string());
}

void PerksTab::LoadPrematureSlots() {
    engine::SettingsStore* settings = Settings();
    if (!settings) return;
    for (std::size_t i = 0; i < prematureSlots.size(); ++i) {
        const std::string key = PrematureKey(i);
        // A group without a stored value keeps the state it has; the size of prematureSlots alone
        // decides how many groups are read.
        if (settings->HasKey(key)) prematureSlots[i] = settings->GetString(key);
    }
}

void PerksTab::SavePrematureSlots() {
    engine::SettingsStore* settings = Settings();
    if (!settings) return;
    for (std::size_t i = 0; i < prematureSlots.size(); ++i) settings->SetString(PrematureKey(i), prematureSlots[i]);
}

void PerksTab::LoadPerks() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record || !record->Perks) {
        // Without a stored list only the list slots are reset; active slots are left to
        // LoadActivePerks.
        for (const auto& slot : allPerks)
            if (slot && !slot->isActiveSlot) slot->Init(false);
        return;
    }
    for (const auto& slot : allPerks) {
        const Perk* perk = PerkOf(slot);
        if (!perk) continue;
        const auto& stored = *record->Perks;
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const SessionData::PerkData& data) {
            return data.PerkSlotName == perk->namekey;
        });
        // A perk whose key is not in the record keeps its present flag.
        if (found != stored.end()) slot->Init(found->IsOpen);
    }
}

void PerksTab::LoadActivePerks() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record || !record->ActivePerks) return;
    const auto& stored = *record->ActivePerks;
    // Records beyond the slots are left alone.
    const std::size_t count = std::min(stored.size(), activePerks.size());
    // Records are matched to active slots by position, so record 2 fills slot 2 even when record 1
    // is empty.
    for (std::size_t i = 0; i < count; ++i) {
        PerkSlot* slot = activePerks[i].Get();
        if (!slot) continue;
        const SessionData::PerkData& data = stored[i];
        PerkSlot* source = nullptr;
        if (!data.PerkSlotName.empty())
            for (const auto& listSlot : allPerks)
                if (const Perk* perk = PerkOf(listSlot); perk && perk->namekey == data.PerkSlotName) {
                    source = listSlot.Get();
                    break;
                }
        if (!source) {
            // An empty record, or the key of a perk that the list no longer has: the slot stays empty.
            slot->perk.Reset();
            slot->Init(false);
            continue;
        }
        slot->perk = source->perk;
        // Being in an active slot implies being learned, whatever the stored list said about this
        // perk.
        source->perk->isOpen = true;
        slot->Init(true);
        // Published before the event, so that handlers asking the stat block already find this
        // perk's key.
        PublishActivePerks();
        GlobalEvents::SendOnActivePerkChanged();
    }
    // Covers what the loop did not publish: with records "a" and an empty one, the last publish
    // inside the loop ran before slot 1 was emptied and could still include its former perk.
    PublishActivePerks();
}

void PerksTab::CheckRequired() {
    const PlayerStats* stats = Stats();
    const int level = stats ? stats->characterLevel : 0;
    const std::size_t groups = std::min(highLevelSlots.size(), blockPanels.size());
    for (std::size_t g = 0; g < groups; ++g) {
        // Reaching the level or being "Open" is enough on its own. At level 55 with thresholds 30,
        // 50 and 70, groups 0 and 1 are uncovered and group 2 needs its state; a group without a
        // threshold can only open by state.
        const bool reached = g < levelThresholds.size() && level >= levelThresholds[g];
        const bool open = g < prematureSlots.size() && prematureSlots[g] == kOpen;
        if (!reached && !open) continue;
        if (highLevelSlots[g]) highLevelSlots[g]->SetActive(true);
        if (blockPanels[g]) blockPanels[g]->SetActive(false);
    }
}

void PerksTab::SavePerks() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    record->Perks = GetPerksData();
    std::vector<SessionData::PerkData> active;
    active.reserve(activePerks.size());
    for (const auto& slot : activePerks) {
        const Perk* perk = PerkOf(slot);
        // An empty slot still gets a record, because LoadActivePerks relies on the positions.
        active.push_back(perk ? SessionData::PerkData(perk->namekey, perk->isOpen) : SessionData::PerkData("", false));
    }
    record->ActivePerks = std::move(active);
    // The points spent on a perk go into the same write as the perk, so that no file holds one without the other.
    if (const PlayerStats* stats = Stats()) record->stats.SkillPoints = stats->SkillPoints;
    // A failed write is logged and goes no further, since this runs from the hide and pause
    // callbacks; the record in memory already has the new values.
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("the perks could not be saved: {}", error.what());
    }
}

void PerksTab::ResetPerks() {
    for (const auto& slot : activePerks)
        if (slot) slot->ClearPerk();
}

void PerksTab::ResetALLPerks() {
    // Empties the active slots first, while the perks in them still count as learned, and only
    // then clears the flags.
    ResetPerks();
    for (const auto& slot : allPerks)
        if (Perk* perk = PerkOf(slot)) perk->isOpen = false;
}

int PerksTab::CalculatePoints() const {
    int points = 0;
    // Counts list slots only, so a perk that also sits in an active slot is not counted twice:
    // learned perks costing 2 and 3 beside an unlearned one costing 4 give 5.
    for (const auto& slot : allPerks)
        if (const Perk* perk = PerkOf(slot); perk && perk->isOpen) points += perk->requiredPoints;
    return points;
}

std::vector<SessionData::PerkData> PerksTab::GetPerksData() const {
    std::vector<SessionData::PerkData> data;
    data.reserve(allPerks.size());
    // Slots without a perk are left out, which is fine here because LoadPerks searches by key and
    // not by position.
    for (const auto& slot : allPerks)
        if (const Perk* perk = PerkOf(slot)) data.emplace_back(perk->namekey, perk->isOpen);
    return data;
}

void PerksTab::OpenSlotPremature() {
    // Finding the first closed group is all there is: no price is charged and no group opens early.
    const auto closed = std::find_if(prematureSlots.begin(), prematureSlots.end(),
                                     [](const std::string& state) { return state != kOpen; });
    (void)closed;
}

void PerksTab::TryOpenSlotPremature(int slotNum) { (void)slotNum; }

void PerksTab::PublishActivePerks() {
    PlayerStats* stats = Stats();
    if (!stats) return;
    std::vector<std::string> keys;
    for (const auto& slot : activePerks)
        if (const Perk* perk = PerkOf(slot)) keys.push_back(perk->namekey);
    // Replaces the whole list, so keys of perks that have left the active slots disappear without
    // a separate removal.
    stats->activePerks = std::move(keys);
}

}  // namespace greyfen
