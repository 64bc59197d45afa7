#include "pilot/showcase/visuals_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "world/shadows/shadow_controller.h"
#include "world/time/digital_clock.h"

#include <stdexcept>

namespace pilot {
namespace {

/// In the first sector among the birches and pines north-west of the camp, at that hour, shadows on: the
/// clock is set and the sun turned as a scene that loads at that hour turns it.
void ShadowsAt(Pilot& pilot, int hours) {
    EnterCamp(pilot);
    greyfen::ShadowController* controller = greyfen::ShadowController::Instance();
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    auto* clock = engine::Engine::Current().Scenes().FindComponent<greyfen::DigitalClock>(true);
    if (!controller || !controller->ShadowMaterial || !character || !clock)
        throw std::runtime_error("the first camp has no shadows, clock or character");
    clock->SetTime(hours, 0, 0);
    clock->SetNightFilter();
    controller->ShadowMaterial->SetFloat("_Direction", greyfen::ShadowController::SunDirectionAt(hours));
    controller->SunChanged.Raise();
    controller->ToggleShadows(true);
    character->Owner().SetPosition({99, -66});
    pilot.Wait(1.5);
}

void ShadowsOff(Pilot&) {
    if (greyfen::ShadowController* controller = greyfen::ShadowController::Instance()) controller->ToggleShadows(false);
}

}  // namespace

std::vector<MenuShowcase> VisualsShowcases() {
    return {
        {"shadows_morning", [](Pilot& pilot) { ShadowsAt(pilot, 10); }, ShadowsOff},
        {"shadows_afternoon", [](Pilot& pilot) { ShadowsAt(pilot, 16); }, ShadowsOff},
        {"shadow_setting",
         [](Pilot& pilot) {
             EnterCamp(pilot);
             pilot.Tap("InventoryButton");
             pilot.Tap("Tabs/Settings");
             pilot.Wait(0.3);
         },
         [](Pilot& pilot) { pilot.Key("Escape"); }},
    };
}

}  // namespace pilot
