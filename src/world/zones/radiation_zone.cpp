/*
 * Doses the driven character with the strongest of the radiation zones that it stands in. Each
 * zone adds itself to one shared list when created and takes itself out when destroyed; entering
 * and leaving search that list for occupied zones. Exit and disable both end in Leave, which stops
 * the dose and then looks for another zone to go on with. Each occupied zone runs a Geiger routine
 * of its own.
 */
#include "world/zones/radiation_zone.h"

#include "core/sound/sound_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/needs/stats_hander.h"
#include "player/stats/player_stats.h"
#include "world/zones/zone_character.h"

#include <algorithm>
#include <vector>

namespace greyfen {
namespace {

/// Every live zone, so that leaving one can find another that the character still stands in.
std::vector<engine::Ref<RadiationZone>>& LiveZones() {
    static std::vector<engine::Ref<RadiationZone>> zones;
    return zones;
}

StatsHander* HandlerOf(const Character& character) {
    PlayerStats* stats = character.Stats();
    return stats ? stats->StatsHander.Get() : nullptr;
}

}  // namespace

void RadiationZone::Describe(engine::Schema<RadiationZone>& schema) {
    schema.Optional("roentgenPerTick", &RadiationZone::roentgenPerTick);
}

std::optional<std::string> RadiationZone::SoundFor(int dose) {
    // The bands have gaps: 9, 29 to 49 and 99 give no sound, nor does anything below 1, so such a
    // zone doses silently.
    if (dose >= 1 && dose <= 8) return "GeigerWeak";
    if (dose >= 10 && dose <= 28) return "GeigerMiddle";
    if (dose >= 50 && dose <= 98) return "GeigerStrong";
    if (dose >= 100) return "GeigerDeadly";
    return std::nullopt;
}

// The store may be missing; Geiger then plays nothing.
void RadiationZone::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void RadiationZone::OnCreate() {
    // Chosen once, so a later change of the dose does not change the sound.
    sound = SoundFor(roentgenPerTick);
    auto& zones = LiveZones();
    std::erase_if(zones, [](const auto& zone) { return !zone; });
    zones.emplace_back(this);
}

void RadiationZone::OnDestroy() {
    std::erase_if(LiveZones(), [this](const auto& zone) { return !zone || zone.Get() == this; });
}

void RadiationZone::OnDisable() {
    // A zone that goes (its scene unloads) takes its dose with it.
    if (isInZone) Leave();
}

void RadiationZone::OnTriggerEnter(engine::Collider& other) {
    Character* entered = OwnedCharacterOf(other);
    if (!entered) return;
    character = entered;
    // This and the character must be set before StrongestDose runs: the search then finds at least
    // this zone, which is why its result is dereferenced unchecked. Entering a zone of 5 while
    // standing in one of 20 starts the tick at 20.
    isInZone = true;
    // Where zones overlap the strongest of those the character stands in doses, whichever came first.
    if (StatsHander* handler = HandlerOf(*entered)) handler->StartRadiationTick(*StrongestDose(*entered, nullptr));
    // A second enter without an exit between would otherwise leave two routines clicking.
    if (geiger_) StopRoutine(geiger_);
    geiger_ = StartRoutine(Geiger());
}

void RadiationZone::OnTriggerExit(engine::Collider& other) {
    Character* left = OwnedCharacterOf(other);
    if (!left || !isInZone || left != character.Get()) return;
    Leave();
}

void RadiationZone::Leave() {
    // Held in a local because the reference is cleared before the last step needs the character.
    Character* left = character.Get();
    if (left)
        if (StatsHander* handler = HandlerOf(*left)) handler->StopRadiationTick();
    isInZone = false;
    character.Reset();
    if (geiger_) StopRoutine(geiger_);
    geiger_ = {};
    // Must come after StopRadiationTick, which would otherwise end the dose resumed here. Leaving
    // a zone of 20 while still inside one of 5 goes on at 5.
    if (left) ResumeElsewhere(*left, this);
}

void RadiationZone::ResumeElsewhere(Character& character, const RadiationZone* left) {
    if (const std::optional<int> dose = StrongestDose(character, left))
        if (StatsHander* handler = HandlerOf(character)) handler->StartRadiationTick(*dose);
}

std::optional<int> RadiationZone::StrongestDose(const Character& character, const RadiationZone* except) {
    std::optional<int> strongest;
    for (const auto& ref : LiveZones()) {
        const RadiationZone* zone = ref.Get();
        if (!zone || zone == except || !zone->isInZone || zone->character.Get() != &character) continue;
        if (!strongest || zone->roentgenPerTick > *strongest) strongest = zone->roentgenPerTick;
    }
    return strongest;
}

engine::Routine RadiationZone::Geiger() {
    // Whether a detector is worn is noted once, on entering.
    Character* entered = character.Get();
    InventorySystemController* inventory = entered ? entered->InventorySystemController.Get() : nullptr;
    const bool wearsDetector = inventory && inventory->CheckForDetector();
    const auto clip = sound ? SoundManager::GetSoundClip(*sound) : nullptr;
    // A clip that cannot be timed still clicks once a second rather than every frame.
    const double length = clip && clip->length > 0 ? clip->length : 1.0;
    while (isInZone) {
        // The setting is read on every pass, so switching the sound takes effect at the next click
        // without entering anew.
        if (wearsDetector && sound && settings_ && settings_->GetInt(kSoundKey, 0) == 1)
            SoundManager::PlaySound(*sound);
        co_await engine::Seconds(length);
    }
}

}  // namespace greyfen
