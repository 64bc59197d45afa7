#include "pilot/showcase/bar_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "core/text/localize.h"
#include "engine/assets/template_builder.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "online/bar/bar_entry.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/menu/confirmation_manager.h"

#include <stdexcept>

namespace pilot {
namespace {

greyfen::Character& InCamp(Pilot& pilot) {
    pilot.LoadScene("Title");  // a fresh character, whatever came before
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no character stands in the camp");
    return *character;
}

}  // namespace

std::vector<MenuShowcase> BarShowcases() {
    return {
        {"speech_bubble",
         [](Pilot& pilot) {
             InCamp(pilot);
             greyfen::GlobalEvents::SendOnSay(greyfen::L::Localize("JEvents.PassBy"), 4);
             pilot.Wait(0.3);
         }},
        {"entrance_refusal",
         [](Pilot& pilot) {
             greyfen::Character& character = InCamp(pilot);
             auto& scenes = pilot.GetGame().GetEngine().Scenes();
             engine::Scene* scene = scenes.ActiveScene();
             if (!scene) throw std::runtime_error("no sector is live");
             engine::TemplateBuilder templates(pilot.GetGame().Assets());
             engine::SceneObject& door = templates.Instantiate("templates/bar/bar_entry.json", *scene,
                                                               character.Owner().Position() + glm::vec2(0, 3));
             greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
             if (!stats) throw std::runtime_error("the character has no stats");
             stats->Bruble.SetValue(120);
             stats->characterLevel = 4;
             pilot.Wait(4.2);
             door.GetComponent<greyfen::BarEntry>()->Use(&character);
             pilot.Wait(0.3);
         }},
        {"exit_menu",
         [](Pilot& pilot) {
             InCamp(pilot);
             auto* menu = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::ConfirmationManager>(true);
             if (!menu) throw std::runtime_error("the game has no in-game menu");
             menu->PopUpMenu();
             pilot.Wait(0.3);
         }},
    };
}

}  // namespace pilot
