/*
 * Ties each developer component class to a name in the engine's registry, in one call that
 * receives the registry from outside.
 */
#include "ui/developer/developer_components.h"

#include "engine/scene/schema.h"
#include "ui/developer/cheat.h"
#include "ui/developer/cheat_panel.h"
#include "ui/developer/console.h"
#include "ui/developer/scene_helpers.h"
#include "ui/developer/slow_mo_activator.h"
#include "ui/developer/slow_motion.h"
#include "ui/developer/test_log_console.h"
#include "ui/developer/test_player_pref_data.h"
#include "ui/developer/test_sprite_combiner.h"
#include "ui/developer/window_drag_handle.h"
#include "ui/developer/xp_container.h"

namespace greyfen {

// The names are plain strings, independent of the class names: renaming a class leaves its
// registered name unchanged.
void RegisterDeveloperComponents(engine::ComponentRegistry& registry) {
    registry.Register<Cheat>("Cheat");
    registry.Register<CheatPanel>("CheatPanel");
    registry.Register<CheatPanelButton>("CheatPanelButton");
    registry.Register<SlowMotion>("SlowMotion");
    registry.Register<SlowMoActivator>("SlowMoActivator");
    registry.Register<XPContainer>("XPContainer");
    registry.Register<TestPlayerPrefData>("TestPlayerPrefData");
    registry.Register<TestSpriteCombiner>("TestSpriteCombiner");
    registry.Register<TestLogConsole>("TestLogConsole");
    // Registered apart from TestLogConsole although it behaves the same, so that both names can be
    // used.
    registry.Register<Console>("Console");
    registry.Register<WindowDragHandle>("WindowDragHandle");
    // This type and the three after it come from the scene helpers and do not test the developer
    // switch.
    registry.Register<DisableObject>("DisableObject");
    registry.Register<Destroyer>("Destroyer");
    registry.Register<ActiveLearningAnimation>("ActiveLearningAnimation");
    registry.Register<TradeElement>("TradeElement");
}

}  // namespace greyfen
