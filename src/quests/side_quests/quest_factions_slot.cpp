/*
 * Runs one faction quest slot from taking a quest in to paying it out or deleting it. Hold and
 * Load put a quest into the slot, UploadInfo writes its state to the texts, bars and reward
 * button, and TakeReward and ActuallyDeleteQuest empty it again. Item counts are taken from the
 * inventory when needed, so the completion flag is a snapshot that TakeReward recomputes before
 * paying. Whatever changes the held quest must call Save afterwards, since a free slot is stored
 * by deleting its key.
 */
#include "quests/side_quests/quest_factions_slot.h"

#include "core/events/global_events.h"
#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/fraction.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_slot_text.h"
#include "quests/side_quests/quests_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace greyfen {

void QuestFactionsSlot::Describe(engine::Schema<QuestFactionsSlot>& schema) {
    schema.Optional("SlotId", &QuestFactionsSlot::SlotId);
    schema.Optional("save", &QuestFactionsSlot::save);
    schema.Optional("load", &QuestFactionsSlot::load);
    schema.Optional("label", &QuestFactionsSlot::label);
    schema.Optional("reward", &QuestFactionsSlot::reward);
    schema.Optional("desc0", &QuestFactionsSlot::desc0);
    schema.Optional("progress0", &QuestFactionsSlot::progress0);
    schema.Optional("desc1", &QuestFactionsSlot::desc1);
    schema.Optional("progress1", &QuestFactionsSlot::progress1);
    schema.Optional("imageFill0", &QuestFactionsSlot::imageFill0);
    schema.Optional("imageFill1", &QuestFactionsSlot::imageFill1);
    schema.Optional("rewardBtn", &QuestFactionsSlot::rewardBtn);
    schema.Action("TakeReward", &QuestFactionsSlot::TakeReward);
    schema.Action("ShowDeleteWarningMessage", &QuestFactionsSlot::ShowDeleteWarningMessage);
}

void QuestFactionsSlot::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
    // An inventory that was already set is kept, and Init ignores a null one, so a failed lookup
    // does not clear anything.
    if (!characterInventory) Init(container.TryResolve<CharacterInventory>());
}

void QuestFactionsSlot::Init(CharacterInventory* inventory) {
    if (inventory) characterInventory = inventory;
}

void QuestFactionsSlot::OnEnable() { UploadInfo(); }

engine::SettingsStore* QuestFactionsSlot::Settings() const {
    if (settings_) return settings_;
    // Used before the quest window was ever shown: it has not been injected yet.
    return Owner().ContextForInjection().TryResolve<engine::SettingsStore>();
}

// Falls back to the container like Settings does, for calls made before injection. The result is
// not kept, so the lookup repeats until characterInventory is set, and it may be null.
CharacterInventory* QuestFactionsSlot::Inventory() const {
    if (CharacterInventory* inventory = characterInventory.Get()) return inventory;
    return Owner().ContextForInjection().TryResolve<CharacterInventory>();
}

// A quest counts as gone as soon as it or its object is being destroyed, even while the reference
// is still set.
bool QuestFactionsSlot::HasQuest() const { return quest && !quest->Destroying() && !quest->Owner().Destroying(); }

std::string QuestFactionsSlot::SlotKey() const { return quest_text::SlotKey(Owner()); }

void QuestFactionsSlot::Hold(QuestFactions& held) {
    Owner().SetActive(true);
    held.Owner().SetParent(&Owner(), false);
    quest = &held;
    // UploadInfo comes before Save because it drops a quest without a faction; Save then stores
    // what is really left in the slot.
    UploadInfo();
    Save();
}

void QuestFactionsSlot::CheckQuestTargetItem() {
    if (!HasQuest()) return;
    QuestFactions& held = *quest;
    // Reset first, so a quest without an item part ends at 0 instead of keeping an old count.
    held.currentItemValue = 0;
    if (held.targetItemNamekey.empty()) return;
    CharacterInventory* inventory = Inventory();
    const int carried = inventory ? inventory->FindAllItems(held.targetItemNamekey) : 0;
    // Capped at the target: carrying 7 when 5 are asked for counts as 5. Without an inventory the
    // count is 0.
    held.currentItemValue = std::min(carried, held.targetItemValue);
}

bool QuestFactionsSlot::IsCompleteNow() {
    if (!HasQuest()) return complete = false;
    CheckQuestTargetItem();
    const QuestFactions& held = *quest;
    // Both parts must be met: 10 of 10 kills with 2 of 3 items is not complete. A quest without
    // items passes the second test as 0 of 0.
    complete = held.currentValue >= held.targetValue && held.currentItemValue >= held.targetItemValue;
    return complete;
}

void QuestFactionsSlot::UploadInfo() {
    if (!HasQuest()) {
        complete = false;
        Owner().SetActive(false);
        return;
    }
    // Hidden until the completion test at the end decides, so a button left from an earlier
    // refresh does not stay visible.
    quest_text::Show(rewardBtn, false);
    quest_text::Show(reward, true);
    QuestFactions& held = *quest;
    // A loaded quest must have its faction back before this runs, or it is destroyed here. The
    // stored record is not touched until the next Save.
    if (!held.fractionType) {
        // Its faction was a reference of an earlier run, and the save record did not name it again.
        held.Owner().Destroy();
        quest = nullptr;
        complete = false;
        Owner().SetActive(false);
        return;
    }
    quest_text::Write(label, Owner().Name() + ".[<color=cyan>" + L::Localize("Fractions." + held.FactionName()) +
                                 "</color>] " + L::Localize("QuestFactions.Name." + held.questNamekey));
    quest_text::Write(reward, L::Localize("QuestFactions.Reputation") +
                                  ":<color=lime> (+1) </color>  Exp:<color=cyan>" + std::to_string(held.rewExp) +
                                  "</color>  \u0E3F:<color=lime>" + std::to_string(held.rewRubles) + "</color>");
    if (auto text =
            quest_text::FactionDescription(held.questType, held.targetValue, held.targetNamekey, held.locationNamekey))
        quest_text::Write(desc0, *text);
    quest_text::Show(progress0, true);
    quest_text::Write(progress0, quest_text::Progress(held.currentValue, held.targetValue));
    quest_text::Fill(imageFill0, held.currentValue, held.targetValue);
    if (!held.targetItemNamekey.empty()) {
        quest_text::Show(progress1, true);
        CheckQuestTargetItem();
        quest_text::Write(progress1, quest_text::Progress(held.currentItemValue, held.targetItemValue));
        quest_text::Fill(imageFill1, held.currentItemValue, held.targetItemValue);
        // Selects the group of the localization key: "Artifact." plus the item's name key for
        // these two kinds, "Stuff." plus the same key otherwise.
        const bool artifacts =
            held.questType == QuestType::ArtifactSearch || held.questType == QuestType::ExpensiveOrder;
        // Compares enumerator numbers, so it depends on the order of QuestType: a kind numbered
        // after ExpensiveOrder writes no text here.
        if (static_cast<int>(held.questType) <= static_cast<int>(QuestType::ExpensiveOrder))
            quest_text::Write(desc1, L::Localize("Quests.Bring") + " <color=yellow>" +
                                         std::to_string(held.targetItemValue) + "</color> [" +
                                         L::Localize((artifacts ? "Artifact." : "Stuff.") + held.targetItemNamekey) +
                                         "]");
    } else {
        // Clears the item row, so that nothing from a previously shown quest with items remains.
        quest_text::Show(progress1, false);
        quest_text::Fill(imageFill1, 0, 0);
        quest_text::Write(desc1, "");
    }
    complete = held.currentValue >= held.targetValue && held.currentItemValue >= held.targetItemValue;
    quest_text::Show(rewardBtn, complete);
}

// Leaves the slot free at once, so HasQuest is false for the Save that follows. Callers must
// finish reading the quest's fields before this.
void QuestFactionsSlot::Release(float) {
    if (HasQuest()) quest->Owner().Destroy();
    quest = nullptr;
    complete = false;
}

void QuestFactionsSlot::TakeReward() {
    if (!HasQuest()) return;
    // What was counted when the slot was last shown may be stale: items dropped since, or taken by another
    // quest's hand-in. Only what is there now pays.
    if (!IsCompleteNow()) {
        // Refreshes the display so that the player sees the recounted items and the button
        // disappears.
        UploadInfo();
        return;
    }
    const QuestFactions& held = *quest;
    if (PlayerStats* stats = PlayerStats::Instance()) {
        if (held.fractionType) stats->UpdateFractionReputation(*held.fractionType, 1);
        stats->Bruble.SetValue(stats->Bruble.Value() + static_cast<float>(held.rewRubles));
        stats->SetExp(stats->Exp() + held.rewExp);
    }
    // Must come before Release, because held refers to the quest that Release destroys. The amount
    // passed is the one asked for, not the one carried.
    if (!held.targetItemNamekey.empty() && held.targetItemValue > 0)
        if (CharacterInventory* inventory = Inventory())
            inventory->DeleteAllItems(held.targetItemNamekey, held.targetItemValue);
    // Releasing before saving makes Save delete the stored record, so a quest already paid out is
    // not loaded again from the settings.
    Release(0);
    Save();
    quest_text::Show(rewardBtn, false);
    Owner().SetActive(false);
    GlobalEvents::SendOnTaskChaged();
    SoundManager::PlaySound("Coins");
}

void QuestFactionsSlot::ShowDeleteWarningMessage() {
    Messenger* messenger = Messenger::Instance();
    if (!messenger) return;
    // The answer comes through a callback, by which time the slot may be gone. The reference is
    // therefore checked again there instead of capturing a plain pointer.
    const engine::Ref<QuestFactionsSlot> self{this};
    messenger->ShowConfirmationAllMessage(
        [self] {
            if (QuestFactionsSlot* slot = self.Get()) slot->ActuallyDeleteQuest();
        },
        L::Localize("DescWords.Warning"), L::Localize("DescWords.WarningDeleteFactionQuest"));
}

void QuestFactionsSlot::ActuallyDeleteQuest() {
    // The reputation is lowered before Release, while the quest can still name its faction.
    if (HasQuest() && quest->fractionType)
        if (PlayerStats* stats = PlayerStats::Instance()) stats->UpdateFractionReputation(*quest->fractionType, -1);
    Release(1);
    Save();
    quest_text::Show(rewardBtn, false);
    Owner().SetActive(false);
    GlobalEvents::SendOnTaskChaged();
    SoundManager::PlaySound("Sorry");
}

// The save flag governs just the record in the settings; the controller is told to save in either
// case.
void QuestFactionsSlot::Save() {
    if (save) {
        if (engine::SettingsStore* settings = Settings()) {
            const std::string key = SlotKey();
            if (HasQuest())
                settings->SetString(key, quest->ToJson().dump());
            else
                settings->DeleteKey(key);
        }
    }
    if (QuestsController* controller = QuestsController::singleton()) controller->SaveFactionQuests();
}

// Puts the stored quest on a new child object but does not refresh the slot. That leaves time to
// restore a missing faction before the next UploadInfo.
void QuestFactionsSlot::Load() {
    if (!load) return;
    engine::SettingsStore* settings = Settings();
    const std::string key = SlotKey();
    if (!settings || !settings->HasKey(key)) return;
    auto& made = Owner().CreateChild("QuestFactions");
    auto& record = made.AddComponent<QuestFactions>();
    try {
        record.FromJson(nlohmann::json::parse(settings->GetString(key)));
        // Set after the record was read in full, so a failed read leaves the slot's reference
        // unchanged and the half-filled object is destroyed below. The stored text itself stays in
        // the settings.
        quest = &record;
    } catch (const std::exception& fault) {
        engine::Log::Warning("[QuestFactionsSlot] the stored quest {} cannot be read, the slot stays free: {}", key,
                             fault.what());
        made.Destroy();
    }
}

}  // namespace greyfen
