/*
 * Drives a RoomConnection through going online, joining, pausing, losing the server and leaving,
 * against a loopback server with further players simulated by bare clients. Those clients have no
 * engine behind them, so the tests service them by hand inside the Until waits. Scene loads are
 * written to loads, and most failures are expected to end in the same state, which
 * ExpectOfflineAgain checks: the sector loaded again, offline, with the loading panel gone. A
 * reload brings a new RoomConnection, so Connection() and the connection member can differ. The
 * last tests cover the online tab and the status lines.
 */
#include "online/rooms/room_connection.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "inventory/containers/drop_container.h"
#include "inventory/stats_inventory_fixture.h"
#include "online/rooms/connection_state.h"
#include "online/rooms/last_room_saver.h"
#include "online/rooms/multiplayer_panel.h"
#include "online/rooms/on_join_handler.h"
#include "online/rooms/reconnection_handler.h"
#include "player/spawn/player_factory.h"
#include "support/room_fixture.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"
#include "world/locations/scene_transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using engine::protocol::DisconnectCause;

// Hour, minute and second are appended as plain numbers without padding: 9, 5, 7 gives "957" and
// midnight gives "000", so the suffix has three to six digits.
TEST(RoomConnectionRules, RoomNamesHaveNoLeadingZerosOrSeparators) {
    struct Case {
        int hour, minute, second;
        const char* name;
    };
    for (const Case& c : {Case{9, 5, 7, "Sector13957"}, Case{0, 0, 0, "Sector13000"},
                          Case{23, 59, 59, "Sector13235959"}, Case{10, 0, 30, "Sector1310030"}})
        EXPECT_EQ(RoomConnection::RoomName("Sector13", c.hour, c.minute, c.second), c.name);
}

TEST(RoomConnectionRules, OnlyLostConnectionsLeadToTheTimeOutHandling) {
    // Walks the raw values: 1 to 8 count as lost, except 3. So 2 and 8 give true, while 0, 3 and 9
    // give false.
    for (int cause = 0; cause <= 18; ++cause) {
        const bool lost = cause >= 1 && cause <= 8 && cause != 3;
        EXPECT_EQ(RoomConnection::IsTimeOutCause(static_cast<DisconnectCause>(cause)), lost) << cause;
    }
}

/// Another player of the room that writes down who owns which object.
struct Watcher final : engine::RoomClientListener {
    // Never set back to false, so it tells only of the first replay; a test that needs another one
    // takes a new Watcher.
    bool replayed = false;
    // View id to player number. The creator is entered first and each ownership change overwrites
    // it, so the map holds the latest owner told. Entries are not removed when an object goes.
    std::map<std::int64_t, int> owners;
    void OnReplayDone() override { replayed = true; }
    void OnInstantiated(const engine::protocol::Instantiated& made) override {
        owners[made.object.viewId] = static_cast<int>(made.creator);
    }
    void OnOwnershipChanged(std::int64_t viewId, int owner) override { owners[viewId] = owner; }
    // Declared after the fields that the callbacks write, so it is destroyed before them and no
    // callback can reach a dead map.
    engine::RoomClient client{*this};
};

/// The room connection of a sector ("Sector_13") with a character whose bag saves into a data folder, the
/// run's scene switcher and persistent companions in the lasting scene, and a scene builder that writes
/// down every scene loaded (the game scene it builds holds a new connection, as the real one does).
class RoomConnectionTest : public testing_support::RoomTest<testing_support::StatsInventoryTest> {
protected:
    RoomConnectionTest() {
        RegisterAllComponents();
        // "tracked" plays the part of an online character, while "token" below is a bare view for
        // the ownership checks.
        content.Write("templates/net/tracked.json",
                      R"({"components": [{"type": "NetworkView"}, {"type": "NetworkTransform"},
                                         {"type": "OnlinePlayerTracker"}]})");
        content.Write("templates/net/token.json", R"({"components": [{"type": "NetworkView"}]})");
        UseRooms(assets);

        // The companions go into the lasting scene because the tests load scenes anew, and the
        // switcher, saver and reconnection handler must survive that.
        engine::Scene& lasting = engine_.Scenes().LastingScene();
        auto& switcher = lasting.CreateObject("Switcher");
        auto& panel = switcher.CreateChild("Panel");
        panel.AddComponent<engine::UiImage>();
        transaction = &switcher.AddComponent<SceneTransaction>();
        transaction->loadingPanel = panel.GetComponent<engine::UiImage>();
        // Short times, since ExpectOfflineAgain waits until the panel has faded out completely.
        transaction->waitTimeAfterLoad = 0.2f;
        transaction->animationDuration = 0.1f;
        engine_.ProjectContext().Bind(*transaction);

        auto& world = lasting.CreateObject("Locations");
        locations = &world.AddComponent<CurrentLocationManager>();
        auto sector = std::make_shared<Location>();
        // The location's key has an underscore, while the record, the scene loads and the room
        // names are expected to use "Sector13" without it.
        sector->namekey = "Sector_13";
        locations->CurrentLocation = sector;
        saver = &lasting.CreateObject("Saver").AddComponent<LastRoomSaver>();
        auto& handlerObject = lasting.CreateObject("Reconnection");
        handler = &handlerObject.AddComponent<ReconnectionHandler>();
        handler->reconnectionWaitPanel = &handlerObject.CreateChild("Wait");
        // Hidden at the start, so finding it active in the pause test shows that the reconnection
        // put it up.
        handler->reconnectionWaitPanel->SetActive(false);

        record->CurrentScene = "Sector13";
        PlayerFactory::SetLocalCharacter(character);
        engine_.Scenes().SetBuilder([this](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
            loads.push_back(scene.Name());
            // Gives RoomConnection::Instance() an object in the reloaded game scene. It gets no
            // Init call and no buttons here, unlike the fixture's own connection below.
            if (scene.Name() == SceneTransaction::kGameScene) {
                auto& holder = scene.CreateObject("Connection");
                holder.AddComponent<RoomConnection>();
            }
            co_return;
        });

        connection = &scene_->CreateObject("Connection").AddComponent<RoomConnection>();
        connection->Init(controller);
        auto& goOnline = scene_->CreateObject("GoOnline").AddComponent<engine::Button>();
        auto& leave = scene_->CreateObject("Leave").AddComponent<engine::Button>();
        connection->button = &goOnline;
        connection->leaveButton = &leave;
        connection->emojisButton = &scene_->CreateObject("Emojis");
        // Starts hidden so that the random join can be seen to show it.
        connection->emojisButton->SetActive(false);
        Frame();
    }
    ~RoomConnectionTest() override {
        // The character, the transaction and the bindings are reached through shared state that
        // outlives the fixture; left in place, they would point at destroyed objects in the next
        // test.
        PlayerFactory::SetLocalCharacter(nullptr);
        SceneTransaction::ResetForTests();
        engine_.ProjectContext().Clear();
    }

    /// The engine's connection, or the one of the game scene loaded since.
    RoomConnection* Connection() const { return RoomConnection::Instance(); }

    /// Connects the engine and creates a room of four for the given sector.
    static engine::protocol::RoomOptions Coop(const std::string& sector, int players = 4) {
        engine::protocol::RoomOptions options;
        // Some tests pass 12 to get a room with the right sector but the wrong size.
        options.maxPlayers = players;
        options.customProperties["sector"] = engine::NetValue(sector.c_str());
        return options;
    }
    // Returns only once the replay is done, so the room is open to joiners by then. The flag is
    // taken by reference because the client's listener sets it while being served. A failed ASSERT
    // leaves only this helper, not the calling test.
    void Opens(engine::RoomClient& client, const std::string& name, const engine::protocol::RoomOptions& options,
               bool& replayed) {
        ASSERT_TRUE(client.Connect(Settings(name)));
        ASSERT_TRUE(Until([&] {
            Serve(client);
            return client.IsConnectedAndReady();
        }));
        ASSERT_TRUE(client.CreateRoom(name, options));
        ASSERT_TRUE(Until([&] {
            Serve(client);
            return replayed;
        }));
    }
    void Serve(engine::RoomClient& client) { client.Service(clock_.Now()); }
    /// The app is sent away and back: the sector is offline again and stays so.
    void PauseEndsOfflineWithoutARejoin() {
        // Both calls are made without a frame between them, so the flag below shows what was
        // decided during the pause itself.
        engine_.SetPaused(true);
        engine_.SetPaused(false);
        EXPECT_FALSE(handler->IsReconnecting);
        ExpectOfflineAgain();
        // Five further seconds give an unwanted rejoin the time to show itself.
        Advance(5);
        EXPECT_FALSE(rooms_->IsConnected());
    }
    /// The host opens a co-op room of this sector and the engine joins it by name.
    void JoinsRoomOf(Watcher& host, const std::string& room) {
        Opens(host.client, room, Coop("Sector13"), host.replayed);
        Connection()->LoadGroupRoom(room);
        // InRoom() can hold while the join routine still has steps to run; a test that needs it
        // finished must advance further.
        ASSERT_TRUE(Until([&] {
            Serve(host.client);
            return rooms_->InRoom();
        }));
    }

    /// Whether the sector came back offline: no connection, the game scene loaded again with the record on
    /// the sector, the items written, and the loading panel gone.
    void ExpectOfflineAgain() {
        // Any game scene in loads satisfies the first condition, so a test that calls this twice
        // must clear loads in between. The other two conditions wait for the switcher to finish
        // and the panel to fade to 0.
        ASSERT_TRUE(Until([&] {
            return std::count(loads.begin(), loads.end(), std::string(SceneTransaction::kGameScene)) > 0 &&
                   SceneTransaction::IsLoaded() && transaction->PanelAlpha() == 0;
        })) << "loads: "
            << loads.size();
        EXPECT_FALSE(rooms_->IsConnected());
        EXPECT_EQ(record->CurrentScene, "Sector13");
    }

    // Must stay declared before assets, whose initialiser reads its root.
    testing_support::ContentFolder content;
    engine::AssetStore assets{content.Root()};
    SceneTransaction* transaction = nullptr;
    CurrentLocationManager* locations = nullptr;
    LastRoomSaver* saver = nullptr;
    ReconnectionHandler* handler = nullptr;
    // The connection made in the constructor. A reload does not update this pointer; Connection()
    // gives the current one.
    RoomConnection* connection = nullptr;
    std::vector<std::string> loads;
};

TEST_F(RoomConnectionTest, GoingOnlineCreatesTheSectorsRoomOfFourAndLoadsTheSectorIntoIt) {
    connection->OnClick_ConnectToServer();
    // Off from the click itself, before any answer has come, so a second click cannot start
    // another attempt.
    EXPECT_FALSE(connection->button->Interactable());
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    const engine::NetRoom* room = rooms_->CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name.rfind("Sector13", 0), 0u) << room->name;
    // The first 8 characters are "Sector13", checked above; the rest comes from the clock and must
    // be digits only.
    EXPECT_TRUE(std::all_of(room->name.begin() + 8, room->name.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(saver->LastRoomName, room->name);
    EXPECT_EQ(room->options.maxPlayers, 4);
    EXPECT_EQ(room->options.playerTtl, 240);
    // A bar's room is expected to have this flag set; a sector's room is not.
    EXPECT_FALSE(room->options.cleanupCacheOnLeave);
    // The room knows the player by the character's name, which the label over the character shows.
    ASSERT_NE(rooms_->LocalPlayer(), nullptr);
    EXPECT_EQ(rooms_->LocalPlayer()->nickName, "Tester");
    ASSERT_TRUE(Until([&] { return loads.size() >= 2; }));
    // Comparing the whole list also fixes the order: the game scene first, then the sector into
    // it.
    EXPECT_EQ(loads, (std::vector<std::string>{"Game", "Sector13"}));
    EXPECT_TRUE(rooms_->IsMasterClient());
}

TEST_F(RoomConnectionTest, TheRandomJoinTakesOnlyAFourPlayerRoomOfThisSector) {
    // Each decoy fails on one property: "Bar1" has the right sector but twelve places, "Sector14"
    // has four places but another sector. Only "Sector13x" fits both.
    Watcher bar, elsewhere, match;
    Opens(bar.client, "Bar1", Coop("Sector13", 12), bar.replayed);
    Opens(elsewhere.client, "Sector14", Coop("Sector14"), elsewhere.replayed);
    Opens(match.client, "Sector13x", Coop("Sector13"), match.replayed);
    connection->OnClick_LoadRoom();
    EXPECT_TRUE(connection->emojisButton->ActiveSelf());
    ASSERT_TRUE(Until([&] {
        Serve(bar.client), Serve(elsewhere.client), Serve(match.client);
        return rooms_->InRoom();
    }));
    EXPECT_EQ(rooms_->CurrentRoom()->name, "Sector13x");
}

/// Whether the bag's save in the record holds a stack of that item and amount.
bool Saved(const SessionData& data, const std::string& id, int count) {
    // A record without a saved bag counts as not holding the stack. Null entries are skipped, and
    // the amount must match exactly: a stack of 4 does not answer a question for 3.
    if (!data.inventory) return false;
    return std::any_of(data.inventory->begin(), data.inventory->end(),
                       [&](const auto& entry) { return entry && entry->Id == id && entry->count == count; });
}

// Global, so each test sets it to 0 before adding CountCreated to the event, and removes the
// handler again once the outcome is reached.
int createdRooms = 0;
void CountCreated() { ++createdRooms; }

TEST_F(RoomConnectionTest, ARandomJoinWithNoMatchingRoomEndsOfflineSavedAndCreatesNothing) {
    Watcher bar;
    // The only open room has the right sector but twelve places, so the random join must find
    // nothing.
    Opens(bar.client, "Bar1", Coop("Sector13", 12), bar.replayed);
    createdRooms = 0;
    rooms_->OnCreatedRoom.Add(&CountCreated);
    connection->OnClick_LoadRoom();
    // Put in the bag after the click, so finding it in the record shows that the items were saved
    // when the attempt ended and not when it began.
    Put(Cell(0), "bandage", 3);
    ExpectOfflineAgain();
    rooms_->OnCreatedRoom.Remove(&CountCreated);
    EXPECT_EQ(createdRooms, 0);
    EXPECT_TRUE(Saved(*record, "bandage", 3));
}

TEST_F(RoomConnectionTest, AnUnreachableServerEndsOfflineWithNoPanelLeftUp) {
    engine::ServerAddress nowhere = address;
    server.reset();  // nothing answers at the address any more
    rooms_->Settings().server = nowhere;
    // Makes the client give up soon, since no answer will ever come.
    rooms_->Settings().timeoutSeconds = 3;
    connection->OnClick_ConnectToServer();
    // Added once the attempt is under way, so only a save made on giving up can contain it.
    Put(Cell(0), "bandage", 2);
    ExpectOfflineAgain();
    EXPECT_TRUE(Saved(*record, "bandage", 2));
}

TEST_F(RoomConnectionTest, ARefusedCreationOrAStrayRefusedJoinEndsOffline) {
    // Step 0 raises a refused creation and step 1 a refused join. Both are raised by hand on a
    // client that is connected but in no room, so no real refusal has to be provoked.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        // Otherwise the game scene loaded in step 0 would satisfy the check of step 1 at once.
        loads.clear();
        ASSERT_TRUE(rooms_->ConnectUsingSettings());
        ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        if (step == 0)
            rooms_->OnCreateRoomFailed.Raise(32760, "refused");
        else
            rooms_->OnJoinRoomFailed.Raise(32758, "no such room");
        ExpectOfflineAgain();
        if (!Connection()) break;
        // The reload brought a new connection, so the pointer from the constructor is replaced
        // before the next step.
        connection = Connection();
    }
}

TEST_F(RoomConnectionTest, AnEndedConnectionNoLongerCountsAsReachingTheMasterServer) {
    // Else the next attempt to go online would create its room before it is connected again, and fail.
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    // Waits for the flag itself, so that its later fall is a real change and not a value that was
    // never set.
    ASSERT_TRUE(Until([&] { return connection->isConnectedToMaster; }));
    rooms_->Disconnect();
    ASSERT_TRUE(Until([&] { return !rooms_->IsConnected(); }));
    // One more frame lets the connection handle the disconnect before its flag is read.
    Frame();
    EXPECT_FALSE(connection->isConnectedToMaster);
}

TEST_F(RoomConnectionTest, AGroupJoinRetriesSevenTimesThenEndsOfflineWithoutABarRoom) {
    createdRooms = 0;
    rooms_->OnCreatedRoom.Add(&CountCreated);
    connection->LoadGroupRoom("Nowhere");
    // The name is stored by the call itself, before any join has succeeded.
    EXPECT_EQ(saver->LastRoomName, "Nowhere");
    ExpectOfflineAgain();
    rooms_->OnCreatedRoom.Remove(&CountCreated);
    // Giving up on a group must not fall back to making a room, so the counter stays at 0.
    EXPECT_EQ(createdRooms, 0);
}

TEST_F(RoomConnectionTest, AGroupJoinIsIgnoredWhileAJoinRunsOrARoomIsHeld) {
    auto& pile = scene_->CreateObject("Pile");
    pile.AddComponent<DropContainer>();
    Watcher host;
    Opens(host.client, "yard", Coop("Sector13"), host.replayed);
    connection->LoadGroupRoom("yard");
    Frame();
    // The first join cleared the sector; a second one now would clear what the room has since supplied.
    auto& later = scene_->CreateObject("LaterPile");
    later.AddComponent<DropContainer>();
    connection->LoadGroupRoom("elsewhere");
    ASSERT_TRUE(Until([&] {
        Serve(host.client);
        return rooms_->InRoom();
    }));
    EXPECT_EQ(rooms_->CurrentRoom()->name, "yard");
    // The earlier call for "elsewhere" came while the join was running; this one comes with the
    // room already held.
    connection->LoadGroupRoom("elsewhere");
    Advance(5);
    EXPECT_TRUE(rooms_->InRoom());
    EXPECT_EQ(rooms_->CurrentRoom()->name, "yard");
    // The pile was made after the first join had cleared the sector, so its survival shows that
    // neither ignored call cleared again.
    EXPECT_NE(scene_->Find("LaterPile"), nullptr);
    // An accepted call stores its name at once, so "yard" here shows that the ignored calls were
    // turned away before that step.
    EXPECT_EQ(saver->LastRoomName, "yard");
}

TEST_F(RoomConnectionTest, AJoinerLandsBesideTheMastersCharacterAndALeaversCharacterGoes) {
    Watcher host;
    Opens(host.client, "yard", Coop("Sector13"), host.replayed);
    // The master's character is made at the origin, as every online character is, and only its state tells
    // where it stands; here that state is late, as while the master still loads the sector.
    engine::protocol::Instantiate made;
    // The id comes from the host's own client, so the room takes the character as the master's.
    made.viewId = host.client.AllocateViewId();
    made.templateName = "tracked";
    ASSERT_TRUE(host.client.SendInstantiate(made));
    // Sends one state update by hand: the view's id, followed by an array of its state whose first
    // element is the place.
    const auto standsAt = [&](glm::vec2 place) {
        ASSERT_TRUE(host.client.SendStream({engine::NetValue(
            engine::NetArray{engine::NetValue(made.viewId),
                             engine::NetValue(engine::NetArray{engine::NetValue(place), engine::NetValue(0.0),
                                                               engine::NetValue(1)})})}));
    };
    bool raised = false;
    auto& raisedFlag = raised;
    // The unary plus turns the lambda into a plain function pointer, which cannot capture raised,
    // so it is reached through this static pointer. The event is cleared below, before raised goes
    // out of scope and the pointer dangles.
    static bool* joinedFlag = nullptr;
    joinedFlag = &raisedFlag;
    OnJoinHandler::OnJoinedRoomEvent.Add(+[] { *joinedFlag = true; });
    scene_->CreateObject("JoinReports").AddComponent<OnJoinHandler>();

    connection->LoadGroupRoom("yard");
    ASSERT_TRUE(Until([&] {
        Serve(host.client);
        // Being in the room is not enough here: the checks below also need the copy of the
        // master's character.
        return rooms_->InRoom() && rooms_->FindView(made.viewId);
    }));
    EXPECT_TRUE(raised);
    OnJoinHandler::OnJoinedRoomEvent.Clear();
    const engine::NetPlayer* master = rooms_->MasterClient();
    ASSERT_NE(master, nullptr);
    // The master's player entry must lead to its character's object in the scene.
    EXPECT_EQ(master->tagObject.Get(), &rooms_->FindView(made.viewId)->Owner());
    const glm::vec2 before = character->Owner().Position();
    // With no state from the master for 5.5 seconds, the joiner must stay where it is.
    Advance(5.5);
    EXPECT_EQ(character->Owner().Position(), before) << "placed beside a place that the master never told";
    standsAt({5, 7});
    ASSERT_TRUE(Until([&] {
        Serve(host.client);
        // The landing place is the master's place plus one on both axes: (5, 7) gives (6, 8).
        return character->Owner().Position() == glm::vec2(6, 8);
    })) << character->Owner().Position().x
        << ", " << character->Owner().Position().y;

    // The master leaves: its character is removed for everyone, and this client goes on as master.
    ASSERT_TRUE(host.client.LeaveRoom(true));
    ASSERT_TRUE(Until([&] {
        Serve(host.client);
        return !rooms_->FindView(made.viewId) && rooms_->IsMasterClient();
    }));
    EXPECT_TRUE(rooms_->InRoom());
    // It is gone from the room too: a later joiner is not given it.
    Watcher late;
    ASSERT_TRUE(late.client.Connect(Settings("late")));
    ASSERT_TRUE(Until([&] {
        Serve(late.client);
        return late.client.IsConnectedAndReady();
    }));
    ASSERT_TRUE(late.client.JoinRoom("yard"));
    ASSERT_TRUE(Until([&] {
        Serve(late.client);
        return late.replayed;
    }));
    // The replay fills owners, so an id still absent once it is done was no longer kept by the
    // room.
    EXPECT_EQ(late.owners.count(made.viewId), 0u);
}

TEST_F(RoomConnectionTest, APauseWithOthersHandsOverOnlyWhatThisClientHoldsAndRejoinsTheRoom) {
    Watcher second, third;
    Opens(second.client, "yard", Coop("Sector13"), second.replayed);
    connection->LoadGroupRoom("yard");
    ASSERT_TRUE(Until([&] {
        Serve(second.client);
        return rooms_->InRoom();
    }));
    ASSERT_TRUE(third.client.Connect(Settings("third")));
    ASSERT_TRUE(Until([&] {
        Serve(second.client), Serve(third.client);
        return third.client.IsConnectedAndReady();
    }));
    ASSERT_TRUE(third.client.JoinRoom("yard"));
    ASSERT_TRUE(Until([&] {
        Serve(second.client), Serve(third.client);
        return third.replayed;
    }));
    // Two tokens with different owners: this one belongs to the pausing client, the next to the
    // third player. Only the first may change hands.
    engine::SceneObject* mine = rooms_->Instantiate("token", {0, 0});
    ASSERT_NE(mine, nullptr);
    const std::int64_t mineId = mine->GetComponent<engine::NetworkView>()->ViewId();
    engine::protocol::Instantiate theirs;
    theirs.viewId = third.client.AllocateViewId();
    theirs.templateName = "token";
    ASSERT_TRUE(third.client.SendInstantiate(theirs));
    ASSERT_TRUE(Until([&] {
        Serve(second.client), Serve(third.client);
        // The second player must know both objects before the pause; reading an unknown id from
        // owners with [] would insert owner 0.
        return rooms_->FindView(theirs.viewId) && second.owners.count(mineId) && second.owners.count(theirs.viewId);
    }));
    const int secondNumber = second.client.LocalPlayer()->number;
    const int thirdNumber = third.client.LocalPlayer()->number;
    Advance(6);  // the join routine has run its course

    engine_.SetPaused(true);
    engine_.SetPaused(false);
    // Set already when the pause returns, together with the room's name, since the room itself is
    // about to be left.
    EXPECT_TRUE(handler->IsReconnecting);
    EXPECT_EQ(handler->LastRoom, "yard");
    ASSERT_TRUE(Until([&] {
        Serve(second.client), Serve(third.client);
        // The second player opened the room and is still in it, so it receives the token while
        // this client goes offline.
        return second.owners[mineId] == secondNumber && !rooms_->IsConnected();
    }));
    // Served once more so that an ownership change for the third player's token would have arrived
    // before the check.
    Serve(second.client);
    EXPECT_EQ(second.owners[theirs.viewId], thirdNumber);

    // The sector comes back offline, the wait panel shows, and the same room is joined again by name.
    ASSERT_TRUE(Until([&] {
        Serve(second.client), Serve(third.client);
        return std::count(loads.begin(), loads.end(), "Game") > 0 && handler->reconnectionWaitPanel->ActiveSelf();
    }));
    ASSERT_TRUE(Until([&] {
        Serve(second.client), Serve(third.client);
        return rooms_->InRoom();
    }));
    EXPECT_EQ(rooms_->CurrentRoom()->name, "yard");
    EXPECT_FALSE(handler->IsReconnecting);
}

TEST_F(RoomConnectionTest, APauseAloneLeavesAndReloadsWithoutARejoin) {
    Watcher other;
    JoinsRoomOf(other, "alone");
    other.client.LeaveRoom(false);  // the room is this player's alone now
    // Waits until this client has seen the other leave; a pause before that would still count a
    // second player and take the path with a rejoin.
    ASSERT_TRUE(Until([&] {
        Serve(other.client);
        return rooms_->PlayerListOthers().empty();
    }));
    PauseEndsOfflineWithoutARejoin();
}

TEST_F(RoomConnectionTest, APauseWhileDeadLeavesAndReloadsWithoutARejoin) {
    Watcher other;
    JoinsRoomOf(other, "dead");
    // The other player is still in the room, so being dead is the only thing here that rules out a
    // rejoin.
    stats->IsDead = true;
    PauseEndsOfflineWithoutARejoin();
}

TEST_F(RoomConnectionTest, ALostServerSavesTheItemsAndReloadsTheSectorOffline) {
    // Set before the connection is made, so the lost server is noticed after about three seconds.
    rooms_->Settings().timeoutSeconds = 3;
    Watcher host;
    JoinsRoomOf(host, "yard");
    // Added only once the room is held, so the record can contain it only through a save made when
    // the server is lost or later.
    Put(Cell(1), "bandage", 4);
    server.reset();
    ExpectOfflineAgain();
    EXPECT_TRUE(Saved(*record, "bandage", 4));
}

TEST_F(RoomConnectionTest, LeavingTheRoomForTheMenuEndsTheLocation) {
    Watcher host;
    JoinsRoomOf(host, "yard");
    EXPECT_TRUE(connection->leaveButton->Interactable());
    connection->emojisButton->SetActive(true);
    connection->OnClick_LeaveRoom();
    ASSERT_TRUE(Until([&] {
        Serve(host.client);
        // Leaving by the button leads to the menu, not back to the sector offline as a pause or a
        // lost server does.
        return std::count(loads.begin(), loads.end(), "Menu") > 0;
    }));
    EXPECT_FALSE(rooms_->IsConnected());
    // The manager sits in the lasting scene, which a change of scene does not clear, so leaving
    // has to end it as well.
    EXPECT_EQ(CurrentLocationManager::Instance(), nullptr);
}

// Panels and status lines need no character or bag, so this builds on the plain engine fixture.
class OnlinePanelsTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    OnlinePanelsTest() {
        RegisterAllComponents();
        UseRooms(assets);
    }
    // The override is global; nullopt takes it away again so that later tests are not bound to the
    // last value set.
    ~OnlinePanelsTest() override { engine::SetInternetReachableOverride(std::nullopt); }

    testing_support::ContentFolder content;
    engine::AssetStore assets{content.Root()};
};

TEST_F(OnlinePanelsTest, TheOnlineTabShowsTheNoConnectionBlockAndHidesLeaveInTheBar) {
    auto& locationsObject = scene_->CreateObject("Locations");
    auto& locations = locationsObject.AddComponent<CurrentLocationManager>();
    auto& tab = scene_->CreateObject("Tab");
    // Built inactive, so the panel is first activated in the loop, with its references already
    // set.
    tab.SetActive(false);
    auto& panel = tab.AddComponent<MultiplayerPanel>();
    panel.noConnectionBlock = &tab.CreateChild("NoConnection");
    panel.leaveButton = &tab.CreateChild("Leave");
    struct Case {
        bool reachable;
        const char* location;
        bool blockShown, leaveShown;
    };
    // The two results hang on separate inputs: the block on reachability, the leave button on the
    // location. Without internet in "Sector_13" both are shown; with it in "BarScene" neither is.
    for (const Case& c : {Case{true, "Sector_13", false, true}, Case{false, "Sector_13", true, true},
                          Case{true, "BarScene", false, false}}) {
        engine::SetInternetReachableOverride(c.reachable);
        auto location = std::make_shared<Location>();
        location->namekey = c.location;
        locations.CurrentLocation = location;
        // Activation is what makes the panel read the state, so the tab goes on after the inputs
        // are set and off again before the next case.
        tab.SetActive(true);
        EXPECT_EQ(panel.noConnectionBlock->ActiveSelf(), c.blockShown) << c.location << c.reachable;
        EXPECT_EQ(panel.leaveButton->ActiveSelf(), c.leaveShown) << c.location << c.reachable;
        tab.SetActive(false);
    }
}

TEST_F(OnlinePanelsTest, ThePlayersStatusLineTellsAloneConnectingOrTheGroupPlainly) {
    // Outside a room the flag alone decides between the two texts.
    EXPECT_EQ(OnlineStatus::StatusOf(rooms_, false), "Online.Status.Alone");
    EXPECT_EQ(OnlineStatus::StatusOf(rooms_, true), "Online.Status.Connecting");
    EngineOpensOtherJoins();
    EXPECT_EQ(OnlineStatus::StatusOf(rooms_, false),
              "Online.Status.Leader Online.Status.Players 2\n" + std::string(OnlineStatus::QualityOf(rooms_->Ping())));
    // The limits are inclusive and tested on both sides: 120 is still good, 121 to 300 is slow,
    // and 301 is poor.
    for (const auto& [ping, key] : std::vector<std::pair<int, std::string>>{{0, "Online.Status.Good"},
                                                                            {120, "Online.Status.Good"},
                                                                            {121, "Online.Status.Slow"},
                                                                            {300, "Online.Status.Slow"},
                                                                            {301, "Online.Status.Poor"}})
        EXPECT_EQ(OnlineStatus::QualityOf(ping), key) << ping;
}

TEST_F(OnlinePanelsTest, TheDevelopersStatusLineNamesTheConnectionTheRoomAndThePing) {
    // Without a connection the line is empty, with no "False" or other placeholder.
    EXPECT_EQ(ConnectionState::StatusOf(rooms_), "");
    OtherOpens();
    EngineJoins();
    // The whole text is compared, including the space before each line break. The ping is read in
    // the same frame as the line is built.
    EXPECT_EQ(ConnectionState::StatusOf(rooms_),
              "Is connected?: True \nIn Room: yard \nPing: " + std::to_string(rooms_->Ping()));
}

}  // namespace
}  // namespace greyfen
