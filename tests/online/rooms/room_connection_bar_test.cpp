// The bar hub's room operations in a loopback room: the bar joins only a bar room of twelve, makes one when
// there is none (named for the bar and the clock, its leavers' objects cleaned up), loads the bar on top of
// the room's game scene, and a second player meets the first there.
#include "app/game.h"
#include "core/saves/load_resources.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/ui_image.h"
#include "inventory/stats_inventory_fixture.h"
#include "online/bar/bar_load_panel.h"
#include "online/rooms/room_connection.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/room_fixture.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"
#include "world/locations/scene_transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A player of the room without an engine.
struct Guest final : engine::RoomClientListener {
    bool replayed = false;
    bool refused = false;
    void OnReplayDone() override { replayed = true; }
    void OnJoinRandomFailed(std::int16_t, const std::string&) override { refused = true; }
    engine::RoomClient client{*this};
};

class RoomConnectionBarTest : public testing_support::RoomTest<testing_support::StatsInventoryTest> {
protected:
    RoomConnectionBarTest() {
        RegisterAllComponents();
        UseRooms(assets);
        engine::Scene& lasting = engine_.Scenes().LastingScene();
        auto& switcher = lasting.CreateObject("Switcher");
        auto& panel = switcher.CreateChild("Panel");
        transaction = &switcher.AddComponent<SceneTransaction>();
        transaction->loadingPanel = &panel.AddComponent<engine::UiImage>();
        transaction->waitTimeAfterLoad = 0.2f;
        transaction->animationDuration = 0.1f;
        engine_.ProjectContext().Bind(*transaction);

        locations = &lasting.CreateObject("Locations").AddComponent<CurrentLocationManager>();
        auto bar = std::make_shared<Location>();
        bar->namekey = "BarScene";
        locations->CurrentLocation = bar;
        record->CurrentScene = "BarScene";
        PlayerFactory::SetLocalCharacter(character);
        engine_.Scenes().SetBuilder([this](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
            loads.push_back(scene.Name());
            co_return;
        });

        auto& holder = lasting.CreateObject("BarLoadPanel");
        holder.SetActive(false);
        barPanel = &holder.AddComponent<BarLoadPanel>();
        barPanel->LoadPanel = &holder.CreateChild("Panel");
        barPanel->LoadPanel->SetActive(false);
        holder.SetActive(true);

        connection = &scene_->CreateObject("Connection").AddComponent<RoomConnection>();
        connection->Init(controller);
        connection->barLoadPanel = barPanel;
        Frame();
    }
    ~RoomConnectionBarTest() override {
        PlayerFactory::SetLocalCharacter(nullptr);
        SceneTransaction::ResetForTests();
        engine_.ProjectContext().Clear();
    }

    bool UntilWith(Guest& guest, const std::function<bool()>& done) {
        return Until([&] {
            guest.client.Service(clock_.Now());
            return done();
        });
    }
    void Opens(Guest& guest, const std::string& name, int players, const std::string& place) {
        engine::protocol::RoomOptions options;
        options.maxPlayers = players;
        options.customProperties[std::string(RoomConnection::kSectorProperty)] = engine::NetValue(place);
        ASSERT_TRUE(guest.client.Connect(Settings(name)));
        ASSERT_TRUE(UntilWith(guest, [&] { return guest.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(guest.client.CreateRoom(name, options));
        ASSERT_TRUE(UntilWith(guest, [&] { return guest.replayed; }));
    }

    testing_support::ContentFolder content;
    engine::AssetStore assets{content.Root()};
    SceneTransaction* transaction = nullptr;
    CurrentLocationManager* locations = nullptr;
    BarLoadPanel* barPanel = nullptr;
    RoomConnection* connection = nullptr;
    std::vector<std::string> loads;
};

TEST_F(RoomConnectionBarTest, TheBarMakesItsRoomOfTwelveWhenNoneIsOpenAndASecondPlayerMeetsTheFirstThere) {
    Guest coop;  // a co-op room of four: never the bar's
    Opens(coop, "Sector13x", 4, "Sector13");

    connection->OnClick_ConnectToBar();
    EXPECT_TRUE(barPanel->LoadPanel->ActiveSelf());
    ASSERT_TRUE(UntilWith(coop, [&] { return rooms_->InRoom(); }));
    const engine::NetRoom* room = rooms_->CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name.rfind("BarBarScene", 0), 0u) << room->name;
    EXPECT_TRUE(std::all_of(room->name.begin() + 11, room->name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << room->name;
    EXPECT_EQ(room->options.maxPlayers, 12);
    EXPECT_EQ(room->options.playerTtl, 240);
    EXPECT_TRUE(room->options.cleanupCacheOnLeave);
    EXPECT_EQ(record->CurrentScene, "BarScene");
    ASSERT_TRUE(UntilWith(coop, [&] { return loads.size() >= 2; }));
    EXPECT_EQ(loads, (std::vector<std::string>{"Game", "BarScene"}));

    // A second player looking for a bar room of twelve finds this one.
    Guest second;
    ASSERT_TRUE(second.client.Connect(Settings("second")));
    ASSERT_TRUE(UntilWith(second, [&] { return second.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(second.client.JoinRandomRoom(
        {{std::string(RoomConnection::kSectorProperty), engine::NetValue(std::string(RoomConnection::kBarScene))}},
        12));
    ASSERT_TRUE(UntilWith(second, [&] { return second.replayed || second.refused; }));
    EXPECT_FALSE(second.refused);
    ASSERT_TRUE(UntilWith(second, [&] { return rooms_->PlayerListOthers().size() == 1; }));
}

TEST_F(RoomConnectionBarTest, TheBarsJoinMakesTheBarRoomThoughTheLocationStillNamesTheSectorLeft) {
    Guest coop;  // any room of the server; the bar's join finds none of its own
    Opens(coop, "Sector14x", 4, "Sector14");
    auto sector = std::make_shared<Location>();
    sector->namekey = "Sector_14";
    locations->CurrentLocation = sector;  // as the bar door leaves it
    connection->OnClick_ConnectToBar();
    ASSERT_TRUE(UntilWith(coop, [&] { return rooms_->InRoom(); }));
    EXPECT_EQ(rooms_->CurrentRoom()->name.rfind("BarBarScene", 0), 0u) << rooms_->CurrentRoom()->name;
    EXPECT_EQ(rooms_->CurrentRoom()->options.maxPlayers, 12);
}

TEST_F(RoomConnectionBarTest, TheBarJoinsAnOpenBarRoomWithTheCharacterAtTheBarsPlace) {
    Guest host;
    Opens(host, "BarBarScene101", 12, std::string(RoomConnection::kBarScene));
    connection->OnClick_ConnectToBar();
    ASSERT_TRUE(UntilWith(host, [&] { return rooms_->InRoom(); }));
    EXPECT_EQ(rooms_->CurrentRoom()->name, "BarBarScene101");
    EXPECT_FALSE(rooms_->IsMasterClient());
    EXPECT_EQ(character->Owner().Position(), glm::vec2(-45, 3));  // where the bar's guests stand
}

TEST_F(RoomConnectionBarTest, ABarRoomMadeByAnotherSinceTheLookFoundNoneIsJoinedNotMadeAgain) {
    // The bar's join at random found no bar room; by the time this player makes one (after its saves),
    // another who came in at the same moment has made its own: this one joins it, and two players who went
    // to the bar together meet there.
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    Guest first;
    Opens(first, "BarBarScene2149", 12, std::string(RoomConnection::kBarScene));
    engine::Engine::Current().GetScheduler().Start(connection->CreateNewBarRoom());
    ASSERT_TRUE(UntilWith(first, [&] { return rooms_->InRoom(); }));
    EXPECT_EQ(rooms_->CurrentRoom()->name, "BarBarScene2149");
    EXPECT_FALSE(rooms_->IsMasterClient());
    EXPECT_EQ(rooms_->PlayerListOthers().size(), 1u);
}

TEST_F(RoomConnectionBarTest, ABarRoomThatCannotBeCreatedLeavesThePlayerOfflineInTheBar) {
    // The room service was never reached: the room cannot be asked for, and the bar stays as it is, offline.
    barPanel->LoadPanel->SetActive(true);
    engine::Engine::Current().GetScheduler().Start(connection->CreateNewBarRoom());
    Advance(3);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(barPanel->LoadPanel->ActiveSelf());
    EXPECT_FALSE(connection->JoinBusy());
    EXPECT_FALSE(rooms_->IsConnected());
}

}  // namespace
}  // namespace greyfen
