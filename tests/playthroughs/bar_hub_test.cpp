// The bar hub in the real game: a character arriving in the bar goes online by itself, makes the bar's room
// of twelve when none is open, and stands in the bar again once the room's game scene has come up.
#include "playthrough_start.h"

#include "pilot/server_process.h"
#include "pilot/showcase/enter_sector.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "player/spawn/player_factory.h"
#include "world/locations/sector_bootstrap.h"

#include <string>

namespace {

class BarHub : public playthrough::FreshStart {
protected:
    BarHub() : FreshStart("bar_hub") {}

    /// A server of the test's own on a free port: the one the game would start inside itself takes the
    /// default port, which another game on this machine may already hold, and that game's end would end it.
    pilot::PilotOptions OnlineOptions() const {
        pilot::PilotOptions options = Options();
        options.gameArguments = {"--server", server_.Address()};
        return options;
    }

    pilot::ServerProcess server_{GREYFEN_SERVER_BINARY};
};

TEST_F(BarHub, ArrivingInTheBarMakesItsRoomAndTheBarComesBackInIt) {
    pilot::Pilot pilot(OnlineOptions());
    auto record = pilot::StalkerRecord(pilot, "Regular", {0, 0, 0, 0});
    record->CurrentSector = "BarScene";
    pilot::EnterSector(pilot, record, "BarScene");
    const auto inBarRoom = [] {
        const engine::RoomService* rooms = engine::RoomService::Find();
        const engine::NetRoom* room = rooms && rooms->InRoom() ? rooms->CurrentRoom() : nullptr;
        return room && room->name.rfind("BarBarScene", 0) == 0 && Live("BarScene") &&
               greyfen::PlayerFactory::LocalCharacter() != nullptr;
    };
    ASSERT_TRUE(WaitFor(pilot, inBarRoom, 30));
    pilot.Wait(3);
    ASSERT_TRUE(inBarRoom());
    EXPECT_EQ(engine::RoomService::Find()->CurrentRoom()->options.maxPlayers, 12);
    // One bar, not a second one laid over the first.
    EXPECT_EQ(Scenes().FindComponents<greyfen::SectorBootstrap>().size(), 1u);
}

}  // namespace
