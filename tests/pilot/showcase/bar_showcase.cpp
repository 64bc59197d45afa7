/*
 * Stages three scenes in the live game, each a name paired with a callback that drives the pilot
 * into a state and then waits briefly so that the result is on screen when it returns. The speech
 * bubble and the exit menu start from InCamp, while the door scene reloads the title and enters a
 * sector with its own stalker record, since it needs a character with chosen money and level. No
 * entry gives a closing callback, so what a scene opens is still open when it ends.
 */
#include "pilot/showcase/bar_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "core/text/localize.h"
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
             // At the real door of the bar, poor and young: both doormen speak.
             pilot.LoadScene("Title");
             EnterSector(pilot, StalkerRecord(pilot, "Ilse", {2, 1, 2, 1}), "Sector14");
             greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
             auto* door = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::BarEntry>(true);
             greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
             if (!character || !door || !stats) throw std::runtime_error("no character, door or stats at the bar");
             // The character is put 0.3 units from the door along negative y, so the scene needs
             // no walking.
             character->Owner().SetPosition(door->Owner().Position() + glm::vec2(0, -0.3f));
             // Money and level are overwritten after entering, so these values hold whatever the
             // record brought, and before Use, which is when the door reacts to them.
             stats->Bruble.SetValue(120);
             stats->characterLevel = 4;
             // Waits out the door's own kReadySeconds plus a margin of 0.2 before using it.
             pilot.Wait(greyfen::BarEntry::kReadySeconds + 0.2);
             door->Use(character);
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
