#include "player/perks/perk_controller.h"

#include "core/events/global_events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "player/stats/player_stats.h"

namespace greyfen {

void PerkController::Inject(engine::Container& container) {
    if (auto* stats = container.TryResolve<PlayerStats>()) playerStats_ = stats;
}

void PerkController::OnCreate() {
    // The controller of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

void PerkController::OnEnable() { GlobalEvents::OnActivePerkChanged.Add(this, &PerkController::CheckPerks); }

void PerkController::Start() {
    if (instance_.Get() != this) return;
    // The loading may have raised the event before the controller listened.
    CheckPerksOnStart();
}

void PerkController::OnDisable() { GlobalEvents::OnActivePerkChanged.Remove(this, &PerkController::CheckPerks); }

void PerkController::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

PlayerStats* PerkController::Stats() const {
    if (PlayerStats* stats = playerStats_.Get()) return stats;
    return PlayerStats::Instance();
}

void PerkController::CheckPerks() {
    const PlayerStats* stats = Stats();
    HasUnpretentiousPerk = stats && stats->CheckPerk("Unpretentious");
    HasMetabolicPerk = stats && stats->CheckPerk("Metabolic");
    HasLiquidatorPerk = stats && stats->CheckPerk("Liquidator");
}

void PerkController::CheckPerksOnStart() { GlobalEvents::SendOnActivePerkChanged(); }

}  // namespace greyfen
