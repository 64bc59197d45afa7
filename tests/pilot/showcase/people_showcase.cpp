#include "pilot/showcase/people_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "inventory/trade/barman.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/dialogue/dialogue_npc.h"

#include <stdexcept>

namespace pilot {
namespace {

void ShowBarmanDialogue(Pilot& pilot) {
    greyfen::Character& character = InCamp(pilot);
    // The bar's own bartender stands in a room's scene: one of his kind stands here just north of the character,
    // who talks to him from under him as at the bar's counter.
    engine::SceneObject* parent = character.Owner().Parent();
    if (!parent) parent = &character.Owner().GetScene().Root(0);
    engine::Instantiate("templates/characters/npcs/barman.json", *parent,
                        character.Owner().Position() + glm::vec2(0.9f, 0.6f));
    pilot.Wait(0.3);
    auto* barman = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::Barman>(true);
    if (!barman) throw std::runtime_error("no bartender");
    barman->Use(&character);
    pilot.Wait(0.5);
}

void CloseDialogues(Pilot& pilot) {
    for (auto* dialogue : pilot.GetGame().GetEngine().Scenes().FindComponents<greyfen::DialogueNpc>(true))
        dialogue->Close();
}

}  // namespace

std::vector<MenuShowcase> PeopleShowcases() {
    return {
        {"camp_people",
         [](Pilot& pilot) {
             InCamp(pilot);
             pilot.Wait(0.5);
         }},
        {"barman_dialogue", ShowBarmanDialogue, CloseDialogues},
    };
}

}  // namespace pilot
