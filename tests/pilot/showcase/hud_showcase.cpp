/*
 * Builds a fresh HUD over the active scene for each picture and drives it into the state to show.
 * The pictures go through Hud(), which returns the new switchboard, so none depends on what
 * another opened. An active scene must exist beforehand, since the HUD is instantiated into it.
 */
#include "pilot/showcase/hud_showcase.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/cooldown_handler.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>

namespace pilot {
namespace {

greyfen::UIGlobalController& Hud() {
    engine::Scene* scene = engine::Engine::Current().Scenes().ActiveScene();
    if (!scene) throw std::runtime_error("no active scene to show the HUD over");
    // This has to come before the template is instantiated, so that the new switchboard does not
    // meet the old registration.
    greyfen::UIGlobalController::ResetInstance();  // the one of the shot before goes with its scene
    engine::SceneObject& hud = engine::Instantiate("templates/hud/hud.json", *scene);
    auto* board = hud.GetComponent<greyfen::UIGlobalController>();
    if (!board) throw std::runtime_error("templates/hud/hud.json made no switchboard");
    return *board;
}

}  // namespace

std::vector<Showcase> HudShowcases() {
    return {
        {"hud", [](greyfen::Game&) { Hud(); }},
        {"pda", [](greyfen::Game&) { Hud().OpenInventory(); }},
        {"pda_statistics", [](greyfen::Game&) { Hud().OpenCharacterStatistics(); }},
        {"wait", [](greyfen::Game&) { Hud().StartWaitPanel(30, [] {}); }},
        {"cooldown",
         [](greyfen::Game&) {
             // The handler is created in the HUD's own scene before the event is sent, because an
             // event reaches only the listeners that exist by then.
             Hud().Owner().GetScene().CreateObject("Cooldowns").AddComponent<greyfen::CooldownHandler>();
             greyfen::GlobalEvents::SendOnCantShoot(4, true);  // an item was used: the fire button waits
         }},
    };
}

}  // namespace pilot
