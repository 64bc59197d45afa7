/*
 * Binds the component types for needs, effects and perks to their names in the registry.
 */
#include "player/needs/needs_components.h"

#include "engine/scene/schema.h"
#include "player/effects/auto_injecter_controller.h"
#include "player/effects/effect_element.h"
#include "player/effects/effect_element_visual.h"
#include "player/effects/player_effect_manager.h"
#include "player/needs/radiation_bar.h"
#include "player/needs/stats_hander.h"
#include "player/perks/perk_controller.h"

namespace greyfen {

// Each name matches its type letter for letter, "StatsHander" and "AutoInjecterController"
// included, so a lookup by name has to use these spellings. A new component of this group needs
// its own line here.
void RegisterNeedsComponents(engine::ComponentRegistry& registry) {
    registry.Register<StatsHander>("StatsHander");
    registry.Register<EffectElement>("EffectElement");
    registry.Register<EffectElementVisual>("EffectElementVisual");
    registry.Register<PlayerEffectManager>("PlayerEffectManager");
    registry.Register<AutoInjecterController>("AutoInjecterController");
    registry.Register<PerkController>("PerkController");
    registry.Register<RadiationBar>("RadiationBar");
}

}  // namespace greyfen
