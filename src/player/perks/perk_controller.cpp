/*
 * Turns the active-perk event into cached flags, the Survivor health bonus and the Camel weight
 * modifier. OnEnable subscribes two handlers, SetCamelPerk and CheckPerks, and both ask the stat
 * block's CheckPerk by key. Start then applies the Camel perk and raises the event once itself, to
 * catch up with perks loaded earlier. isAlreadyModified remembers whether the modifier is on its
 * stat, so repeated events do not stack it.
 */
#include "player/perks/perk_controller.h"

#include "core/events/global_events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/character_inventory.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

namespace greyfen {

void PerkController::Describe(engine::Schema<PerkController>& schema) {
    schema.Optional("CamelModifier", &PerkController::CamelModifier);
    schema.Optional("MetabolicHealthBuff", &PerkController::MetabolicHealthBuff);
    schema.Optional("MetabolicRadiationBuff", &PerkController::MetabolicRadiationBuff);
}

void PerkController::Inject(engine::Container& container) {
    // A failed lookup leaves the stored reference alone; Stats() falls back to the scene's stat
    // block when that one is empty.
    if (auto* stats = container.TryResolve<PlayerStats>()) playerStats_ = stats;
    Init(container.TryResolve<CharacterInventory>());
}

void PerkController::Init(CharacterInventory* inventory) { characterInventory_ = inventory; }

void PerkController::OnCreate() {
    // The controller of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

void PerkController::OnEnable() {
    GlobalEvents::OnActivePerkChanged.Add(this, &PerkController::SetCamelPerk);
    GlobalEvents::OnActivePerkChanged.Add(this, &PerkController::CheckPerks);
}

void PerkController::Start() {
    // A controller that gave way in OnCreate must not add a second Camel modifier.
    if (instance_.Get() != this) return;
    // The loading may have raised the event before the controller listened.
    SetCamelPerk();
    // The event also comes back to SetCamelPerk, which finds the state unchanged and does not add
    // the modifier again.
    CheckPerksOnStart();
}

void PerkController::OnDisable() {
    GlobalEvents::OnActivePerkChanged.Remove(this, &PerkController::CheckPerks);
    GlobalEvents::OnActivePerkChanged.Remove(this, &PerkController::SetCamelPerk);
}

void PerkController::OnDestroy() {
    // The comparison matters when a new scene's controller has already taken over: the old one
    // must not clear its entry.
    if (instance_.Get() == this) instance_.Reset();
}

PlayerStats* PerkController::Stats() const {
    if (PlayerStats* stats = playerStats_.Get()) return stats;
    return PlayerStats::Instance();
}

CharacterInventory* PerkController::Inventory() const { return characterInventory_.Get(); }

void PerkController::CheckPerks() {
    PlayerStats* stats = Stats();
    HasUnpretentiousPerk = stats && stats->CheckPerk("Unpretentious");
    HasMetabolicPerk = stats && stats->CheckPerk("Metabolic");
    HasLiquidatorPerk = stats && stats->CheckPerk("Liquidator");
    HasGeekPerk = stats && stats->CheckPerk("Geek");
    HasProgrammerPerk = stats && stats->CheckPerk("Programmer");
    HasSniperPerk = stats && stats->CheckPerk("Sniper");
    // Called with false as well, so the bonus can also be withdrawn; without a stat block it is
    // left alone.
    if (stats) stats->UpdateAdditionalHealth(stats->CheckPerk("Survivor"));
}

void PerkController::SetCamelPerk() {
    const PlayerStats* stats = Stats();
    const bool active = stats && stats->CheckPerk("Camel");
    if (CamelModifier.modifier && active != isAlreadyModified) {
        StatsSystem::ModifiableStat* stat = CamelModifier.Stat();
        if (stat) {
            // Set once the stat is found, so a failed lookup is tried again at the next event.
            isAlreadyModified = active;
            CamelModifier.modifier->CurrentValue = CamelModifier.modifier->BaseValue;
            if (active) {
                stat->AddModifier(CamelModifier.modifier);
            } else {
                stat->RemoveModifier(*CamelModifier.modifier);
            }
        }
    }
    // Runs on every call, even when the modifier did not change.
    if (CharacterInventory* inventory = Inventory()) {
        inventory->CheckWeightForOverweight(nullptr);
        inventory->UpdateWeightText();
    }
}

void PerkController::CheckPerksOnStart() { GlobalEvents::SendOnActivePerkChanged(); }

}  // namespace greyfen
