/*
 * Shows the cheat panel and the console in the game scene, one at a time. ToolsInCamp enters the
 * camp and makes sure the tools exist, then each scene hides the other tool and opens its own with
 * the keyboard shortcut. Each checks the current state first, so the result is the same whichever
 * tool was open before.
 */
#include "pilot/showcase/developer_showcase.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"
#include "ui/developer/cheat_panel.h"
#include "ui/developer/console.h"
#include "ui/developer/developer_mode.h"

#include <stdexcept>

namespace pilot {
namespace {

/// The game scene with its developer tools, built for the picture when the run was started without them.
engine::Scene& ToolsInCamp(Pilot& pilot) {
    EnterCamp(pilot);
    engine::Scene* game = engine::Engine::Current().Scenes().Find(greyfen::DeveloperMode::kGameScene);
    if (!game) throw std::runtime_error("no game scene");
    // The cheat panel stands for the whole set of tools: when it is found, nothing is built again,
    // so the second scene reuses what the first one made.
    if (!game->FindComponent<greyfen::CheatPanel>(true)) {
        // Developer mode is switched on before the tools are built, and two frames then pass so
        // they can start up.
        greyfen::DeveloperMode::Set(true);
        greyfen::DeveloperMode::BuildTools(*game);
        pilot.Frames(2);
    }
    return *game;
}

}  // namespace

std::vector<MenuShowcase> DeveloperShowcases() {
    return {
        {"cheats",
         [](Pilot& pilot) {
             engine::Scene& game = ToolsInCamp(pilot);
             auto* panel = game.FindComponent<greyfen::CheatPanel>(true);
             if (auto* console = game.FindComponent<greyfen::Console>(true); console && console->show)
                 console->SetShow(false);
             // The shortcut is pressed only while the window is hidden; one that is already open
             // is left alone. Ctrl is held down around the P and released afterwards, so it does
             // not affect later input.
             if (panel->window && !panel->window->ActiveSelf()) {
                 pilot.Key("Left Ctrl", KeyAction::down);
                 pilot.Key("P");
                 pilot.Key("Left Ctrl", KeyAction::up);
             }
             pilot.Wait(0.5);
         }},
        {"console",
         [](Pilot& pilot) {
             engine::Scene& game = ToolsInCamp(pilot);
             // Toggle would open a closed panel, so it is called only when the window is showing.
             if (auto* panel = game.FindComponent<greyfen::CheatPanel>(true);
                 panel && panel->window && panel->window->ActiveSelf())
                 panel->Toggle();
             // Logged before the console is opened. The last two lines have the same text but
             // differ in level, a warning and an info, so the picture shows how the console tells
             // them apart.
             engine::Log::Info("[Showcase] the generator in the camp hums");
             engine::Log::Warning("[Showcase] the radio mast has lost its signal");
             engine::Log::Info("[Showcase] the radio mast has lost its signal");
             auto* console = game.FindComponent<greyfen::Console>(true);
             if (console && !console->show) {
                 pilot.Key("Left Ctrl", KeyAction::down);
                 pilot.Key("`");
                 pilot.Key("Left Ctrl", KeyAction::up);
             }
             pilot.Wait(0.5);
         }},
    };
}

}  // namespace pilot
