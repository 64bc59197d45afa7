/*
 * Shows the online side of the game: the PDA tab outside and inside a room, the emotes, and the
 * rejoin panel. The pictures build on each other, as the one with the emotes needs the room that
 * the one before it entered. Board looks the HUD up on every call, so no pointer to it is held
 * across a scene change.
 */
#include "pilot/showcase/online_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "online/rooms/reconnection_handler.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>

namespace pilot {
namespace {

greyfen::UIGlobalController& Board() {
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("the game scene has no HUD");
    return *board;
}

// Keeps a character that is in the world already, so the stalker is created only for the first
// picture that needs one.
void EnterIfOutside(Pilot& pilot) {
    if (!greyfen::PlayerFactory::LocalCharacter()) EnterSector(pilot, StalkerRecord(pilot, "Kestrel", {1, 1, 2, 1}));
}

// The waits give the PDA time to open before the tab is tapped, and the tab time to appear before
// the picture.
void OpenOnlineTab(Pilot& pilot) {
    Board().OpenInventory();
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Online");
    pilot.Wait(0.5);
}

}  // namespace

std::vector<MenuShowcase> OnlineShowcases() {
    return {
        {"tab_offline",
         [](Pilot& pilot) {
             EnterIfOutside(pilot);
             OpenOnlineTab(pilot);
         }},
        {"tab_in_room",
         [](Pilot& pilot) {
             EnterIfOutside(pilot);
             OpenOnlineTab(pilot);
             pilot.Tap("OnlineTab/GoOnline");
             engine::RoomService* rooms = engine::RoomService::Find();
             if (!rooms) throw std::runtime_error("the game has no room service");
             // Polls for at most 200 * 0.25 = 50 seconds, and stops early once the room is joined
             // and a character stands in it. After a timeout only the room is checked here; a
             // character still missing makes WaitForScene throw.
             for (int i = 0; i < 200 && !(rooms->InRoom() && greyfen::PlayerFactory::LocalCharacter()); ++i)
                 pilot.Wait(0.25);
             if (!rooms->InRoom()) throw std::runtime_error("no room was reached");
             WaitForScene(pilot);  // the room's scene, the sector on top, and the panel fading out
             OpenOnlineTab(pilot);
         }},
        {"emotes_in_room",
         [](Pilot& pilot) {
             engine::RoomService* rooms = engine::RoomService::Find();
             // This picture does not join a room by itself, so it throws when run without
             // "tab_in_room" before it.
             if (!rooms || !rooms->InRoom()) throw std::runtime_error("not in a room");
             // The picture before leaves the PDA open, so it is closed before the emote button is
             // tapped.
             Board().TriggerCloseInventoryButton();
             pilot.Wait(0.5);
             pilot.Tap("ControlCanvas/EmoteButton");
             pilot.Wait(0.3);
         }},
        {"rejoining",
         [](Pilot& pilot) {
             EnterIfOutside(pilot);
             Board().TriggerCloseInventoryButton();
             greyfen::ReconnectionHandler* handler = greyfen::ReconnectionHandler::Instance();
             if (!handler || !handler->reconnectionWaitPanel) throw std::runtime_error("no rejoin panel");
             // The panel is switched on directly, with no connection lost, and it stays on after
             // the picture.
             handler->reconnectionWaitPanel->SetActive(true);
         }},
    };
}

}  // namespace pilot
