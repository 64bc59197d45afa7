/*
 * Puts the local character beside a world object of the first camp, uses it, and leaves the panel
 * it opens on view. UseFirst does the common part for a component type given as template argument,
 * and TypeCode adds key taps for the keypad alone. Each entry pairs these steps with a function
 * that closes its panel again.
 */
#include "pilot/showcase/zones_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "world/keypad/code_panel.h"
#include "world/zones/water.h"

#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// In the first camp, the local character stands just south of the first object with the component T and
/// uses it.
template <class T>
void UseFirst(Pilot& pilot) {
    EnterCamp(pilot);
    const T* thing = engine::Engine::Current().Scenes().FindComponent<T>();
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    // Both pointers are tested before either is dereferenced, so a camp without the object ends in
    // an exception.
    if (!thing || !character) throw std::runtime_error("the first camp has no such object, or no character");
    character->Owner().SetPosition(thing->Owner().Position() + glm::vec2(0, -1.2f));
    pilot.Wait(1);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
}

// Taps one key per character, in order: "451" taps Digit4, Digit5, then Digit1.
void TypeCode(Pilot& pilot, const std::string& digits) {
    for (const char digit : digits) pilot.Tap(std::string("CodePanel/Keys/Digit") + digit);
}

}  // namespace

std::vector<MenuShowcase> ZonesShowcases() {
    const auto closeKeypad = [](Pilot& pilot) { pilot.Tap("CodePanel/Close"); };
    return {
        {"keypad",
         [](Pilot& pilot) {
             UseFirst<greyfen::CodePanelObject>(pilot);
             TypeCode(pilot, "451");
         },
         closeKeypad},
        {"fishing", [](Pilot& pilot) { UseFirst<greyfen::Water>(pilot); },
         [](Pilot& pilot) { pilot.Tap("Fishing/Close"); }},
    };
}

}  // namespace pilot
