/*
 * Sets groups of creatures around the character in the camp and clears them away afterwards. Place
 * creates each creature from its template at an offset from the character and records it in the
 * shared list behind Placed, and Remove destroys what that list holds. The two must run as a pair,
 * as they do in both scenes, or the first group would still stand in the second picture.
 */
#include "pilot/showcase/creatures_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pilot {
namespace {

/// A creature template and where it stands, from the character's feet.
struct Standing {
    // The template's file name without folder and extension: "boar" leads to
    // templates/characters/npcs/boar.json.
    const char* name;
    glm::vec2 offset;
};

// Five stand in a row at y 3 with gaps of 3.5 to 4, and the other two stand below the character,
// so bodies and name bars have room.
const std::vector<Standing> kBeasts = {
    {"flesh", {-9, 3}},
    {"hound", {-5.5f, 3}},
    {"snork", {-2, 3}},
    {"flesh_swamp", {2, 3}},
    {"boar", {6, 3}},
    {"snork_boss", {-6, -4}},
    {"flesh_swamp_big", {3, -4.5f}},
};
const std::vector<Standing> kHumans = {{"zombie", {-5, 2}}, {"zombie_armed", {-1.5f, -3}}, {"lamplighter", {4, 1}}};

// The list lives in a function static because Place and Remove are separate callbacks with no
// other way to share it. It holds engine references, which are tested before use, rather than
// plain pointers.
std::vector<engine::Ref<engine::SceneObject>>& Placed() {
    static std::vector<engine::Ref<engine::SceneObject>> placed;
    return placed;
}

/// Places the creatures; they stand still, as every NPC does until the live-NPC registry sees it.
void Place(Pilot& pilot, const std::vector<Standing>& creatures) {
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no character in the camp");
    engine::Scene& scene = character->Owner().GetScene();
    const glm::vec2 feet = character->Owner().Position();
    for (const Standing& creature : creatures) {
        const std::string path = std::string("templates/characters/npcs/") + creature.name + ".json";
        engine::SceneObject& made = engine::Instantiate(path, scene, feet + creature.offset);
        // A template without an NPC component stops the run with its path in the message.
        if (!made.GetComponent<greyfen::NPC>()) throw std::runtime_error(path + " is no NPC");
        Placed().emplace_back(made);
    }
    pilot.Wait(1);
}

/// The creatures go again before the next picture.
void Remove(Pilot& pilot) {
    for (const auto& made : Placed())
        if (made) made->Destroy();
    // Emptied so that the next Place starts a new list and a later Remove does not go through old
    // entries.
    Placed().clear();
    pilot.Wait(0.1);
}

}  // namespace

std::vector<MenuShowcase> CreaturesShowcases() {
    return {{"beasts", [](Pilot& pilot) { Place(pilot, kBeasts); }, Remove},
            {"drowned", [](Pilot& pilot) { Place(pilot, kHumans); }, Remove}};
}

}  // namespace pilot
