/*
 * Plays clients against the server core without a network: a sent message is encoded and handed to
 * the core, and the answers are decoded into a queue for each peer. The helpers Of, Kinds and
 * FailureCode all empty that queue, so one look at a peer discards the kinds it did not ask for,
 * and an empty result means nothing of the kind came since the last look. Time stands still until
 * Advance moves the clock and ticks the core. Connecting again under the same nick gives the same
 * user id, which brings a player back.
 */
#include "room_server_core_fixture.h"

#include <functional>

// GCC 12 at -O2 takes the dictionary inside designated initialisers of RoomOptions for uninitialised: a false
// alarm that the optimised build would otherwise turn into an error.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

using namespace server_testing;
namespace code = protocol::code;

using RoomRulesTest = CoreTest;

TEST_F(RoomRulesTest, HelloIsAnsweredWithTheGivenUserIdOrAFreshOne) {
    const server::PeerId given = Open();
    Send(given, protocol::Hello{protocol::kVersion, "104", "user-7", "Ann"});
    const server::PeerId fresh = Open();
    Send(fresh, protocol::Hello{protocol::kVersion, "104", "", "Bob"});
    const server::PeerId other = Open();
    Send(other, protocol::Hello{protocol::kVersion, "104", "", "Cid"});

    EXPECT_EQ(Of<protocol::Welcome>(given).at(0).userId, "user-7");
    const std::string made = Of<protocol::Welcome>(fresh).at(0).userId;
    EXPECT_FALSE(made.empty());
    EXPECT_NE(made, Of<protocol::Welcome>(other).at(0).userId);

    Send(given, protocol::Ping{12.5});
    const auto pongs = Of<protocol::Pong>(given);
    ASSERT_EQ(pongs.size(), 1u);
    EXPECT_EQ(pongs[0].clientTime, 12.5);
}

TEST_F(RoomRulesTest, TheCreatorIsPlayerOneAndMasterAndHearsTheReplayEnd) {
    const server::PeerId ann = Connect("Ann");
    Send(ann, protocol::CreateRoom{"camp", {.maxPlayers = 4}, {{"colour", "red"}}});
    const auto messages = Take(ann);
    ASSERT_EQ(messages.size(), 2u);
    const auto& joined = std::get<protocol::Joined>(messages[0]);
    EXPECT_TRUE(joined.created);
    EXPECT_EQ(joined.name, "camp");
    EXPECT_EQ(joined.localNumber, 1);
    EXPECT_EQ(joined.masterNumber, 1);
    // View ids are dealt out in blocks by player number: player 1 starts at one block plus 1,
    // player 2 at two blocks plus 1.
    EXPECT_EQ(joined.nextViewId, protocol::kViewBlock + 1);
    EXPECT_EQ(joined.options.maxPlayers, 4);
    ASSERT_EQ(joined.players.size(), 1u);
    EXPECT_EQ(joined.players[0].properties.at("colour"), engine::NetValue("red"));
    EXPECT_TRUE(std::holds_alternative<protocol::ReplayDone>(messages[1]));
    EXPECT_TRUE(Logged("room camp opened"));
    EXPECT_TRUE(Logged("join Ann (id-Ann) to room camp as player 1"));
}

TEST_F(RoomRulesTest, RoomNamesAreUniquePerGameVersionAndAnEmptyOneIsMadeUp) {
    Create("camp", "Ann");
    const server::PeerId bob = Connect("Bob");
    Send(bob, protocol::CreateRoom{"camp", {}, {}});
    EXPECT_EQ(FailureCode(bob), code::gameIdAlreadyExists);

    // Another game version neither clashes with nor sees the room.
    const server::PeerId old = Connect("Old", "id-old", "103");
    Send(old, protocol::JoinRoom{"camp", false, {}});
    EXPECT_EQ(FailureCode(old), code::gameDoesNotExist);
    Send(old, protocol::CreateRoom{"camp", {}, {}});
    EXPECT_EQ(Of<protocol::Joined>(old).size(), 1u);

    Send(bob, protocol::CreateRoom{"", {}, {}});
    const auto made = Of<protocol::Joined>(bob);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].name.empty());
    EXPECT_NE(made[0].name, "camp");
}

TEST_F(RoomRulesTest, JoiningIsRefusedWithTheCodeOfItsCause) {
    struct Case {
        const char* what;
        protocol::RoomOptions options;
        // Empty in five of the six rows; calling an empty function would throw, hence the test
        // before the call.
        std::function<void(CoreTest&)> before;  // with Ann in "camp"
        protocol::JoinRoom join;
        // The user id decides who Joe is to the server: "id-Ann" makes him the same user as the
        // creator, whose id Connect built from her nick.
        std::string userId;
        std::int16_t code;
    };
    const std::vector<Case> cases = {
        {"no such room", {}, {}, {"nowhere", false, {}}, "id-joe", code::gameDoesNotExist},
        {"closed", {.isOpen = false}, {}, {"camp", false, {}}, "id-joe", code::gameClosed},
        {"full", {.maxPlayers = 1}, {}, {"camp", false, {}}, "id-joe", code::gameFull},
        {"full with an inactive place",
         {.maxPlayers = 2, .playerTtl = -1},
         [](CoreTest& test) {
             // Bob takes the second of two places and steps out as inactive. With a playerTtl of
             // -1 his place is kept, so Ann's place and his still add up to maxPlayers 2 and Joe
             // is refused.
             const server::PeerId bob = test.Join("camp", "Bob");
             test.Send(bob, protocol::LeaveRoom{true});
         },
         {"camp", false, {}},
         "id-joe",
         code::gameFull},
        {"the same user is in", {}, {}, {"camp", false, {}}, "id-Ann", code::joinFailedFoundActiveJoiner},
        {"a rejoin with no place",
         {.playerTtl = -1},
         {},
         {"camp", true, {}},
         "id-joe",
         code::joinFailedWithRejoinerNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoreTest& test = *this;
        const server::PeerId ann = Create("camp", "Ann", c.options);
        if (c.before) c.before(test);
        const server::PeerId joe = Connect("Joe", c.userId);
        Send(joe, c.join);
        EXPECT_EQ(FailureCode(joe), c.code);
        // The rows share the name "camp", so the room must be gone before the next Create, or that
        // would fail with gameIdAlreadyExists. Inactive places, as in the rows with a playerTtl of
        // -1, do not keep it open.
        core_.OnDisconnect(ann, now_);  // the room empties and closes
        core_.OnDisconnect(joe, now_);
        ClearAll();
    }
}

TEST_F(RoomRulesTest, JoiningTellsTheOthersAndNumbersAreNeverReused) {
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = 0});
    const server::PeerId bob = Connect("Bob");
    Send(bob, protocol::JoinRoom{"camp", false, {{"hat", 1}}});
    const auto joined = Of<protocol::Joined>(bob);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_FALSE(joined[0].created);
    EXPECT_EQ(joined[0].localNumber, 2);
    EXPECT_EQ(joined[0].masterNumber, 1);
    EXPECT_EQ(joined[0].players.size(), 2u);
    EXPECT_EQ(joined[0].nextViewId, 2 * protocol::kViewBlock + 1);
    const auto entered = Of<protocol::PlayerJoined>(ann);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].player.number, 2);
    EXPECT_EQ(entered[0].player.nickName, "Bob");
    EXPECT_FALSE(entered[0].rejoined);

    Send(bob, protocol::LeaveRoom{false});
    EXPECT_EQ(Kinds(bob), (std::vector<std::string>{"Left"}));
    const auto left = Of<protocol::PlayerLeft>(ann);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].number, 2);
    EXPECT_FALSE(left[0].inactive);

    Send(bob, protocol::JoinRoom{"camp", false, {}});
    // Number 2 is free again, but Bob gets 3. View ids are derived from the number, so a reused
    // one would give out a block that the earlier player may already have used.
    EXPECT_EQ(Of<protocol::Joined>(bob).at(0).localNumber, 3);
}

TEST_F(RoomRulesTest, AnInactivePlayerTakesItsPlaceBackUntilItsTimeRunsOut) {
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = 10, .cleanupCacheOnLeave = true});
    server::PeerId bob = Join("camp", "Bob");
    // The object has the fifth id of player 2's block, which moves the next free one on to 6. The
    // server has to remember that for the rejoin below, or the returning Bob would give new
    // objects ids already taken.
    Send(bob, protocol::Instantiate{.viewId = 2 * protocol::kViewBlock + 5, .templateName = "crate"});
    core_.OnDisconnect(bob, now_);  // lost without leaving: inactive
    const auto left = Of<protocol::PlayerLeft>(ann);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].inactive);

    // Nine of the ten seconds pass, so the place still waits; the new connection finds it by Bob's
    // user id.
    Advance(9);
    bob = Connect("Bob");
    Send(bob, protocol::JoinRoom{"camp", true, {}});
    const auto joined = Of<protocol::Joined>(bob);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].localNumber, 2);
    EXPECT_EQ(joined[0].nextViewId, 2 * protocol::kViewBlock + 6);
    const auto back = Of<protocol::PlayerJoined>(ann);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].rejoined);
    EXPECT_TRUE(Logged("join Bob (id-Bob) to room camp as player 2 again"));

    // Gone for good after the time to live: its objects go with it.
    Send(bob, protocol::LeaveRoom{true});
    EXPECT_TRUE(Logged("leave Bob from camp (inactive)"));
    ClearAll();
    // Each absence has its own ten seconds. Bob first went at 100 and now again at 109, so he must
    // still have his place at 114, although the first span would have ended at 110, and lose it by
    // 119.5, just past 119.
    Advance(5);
    EXPECT_TRUE(Of<protocol::PlayerLeft>(ann).empty());
    Advance(5.5);
    const auto messages = Take(ann);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(std::get<protocol::Destroyed>(messages[0]).viewId, 2 * protocol::kViewBlock + 5);
    EXPECT_FALSE(std::get<protocol::PlayerLeft>(messages[1]).inactive);
    Send(bob, protocol::JoinRoom{"camp", true, {}});
    EXPECT_EQ(FailureCode(bob), code::joinFailedWithRejoinerNotFound);
}

TEST_F(RoomRulesTest, LeavingAsInactiveNeedsAPlayerTimeToLive) {
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = 0});
    const server::PeerId bob = Join("camp", "Bob");
    core_.OnDisconnect(bob, now_);
    const auto left = Of<protocol::PlayerLeft>(ann);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].inactive);
    EXPECT_TRUE(Logged("leave Bob from camp (for good)"));
}

TEST_F(RoomRulesTest, TheLowestActivePlayerBecomesMaster) {
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = -1});
    const server::PeerId bob = Join("camp", "Bob");
    const server::PeerId cid = Join("camp", "Cid");
    // Ann is number 1, Bob 2 and Cid 3. With 1 inactive the lowest active number is 2, and both
    // remaining players are told so.
    Send(ann, protocol::LeaveRoom{true});
    for (const server::PeerId peer : {bob, cid}) {
        const auto changed = Of<protocol::MasterChanged>(peer);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].number, 2);
    }
    // The old master comes back as an ordinary player.
    const server::PeerId back = Connect("Ann");
    // A plain join, not a rejoin, still gives Ann her kept place: she has number 1 again, as the
    // next change of master shows. Her return does not take the role from Bob.
    Send(back, protocol::JoinRoom{"camp", false, {}});
    EXPECT_EQ(Of<protocol::Joined>(back).at(0).masterNumber, 2);
    ClearAll();
    core_.OnDisconnect(bob, now_);
    EXPECT_EQ(Of<protocol::MasterChanged>(cid).at(0).number, 1);
    ClearAll();
    Send(cid, protocol::LeaveRoom{false});  // not the master: nobody hears of a new one
    EXPECT_TRUE(Of<protocol::MasterChanged>(back).empty());
}

TEST_F(RoomRulesTest, AnEmptyRoomClosesAfterItsTimeToLive) {
    // With an emptyRoomTtl of 0 the room closes within the leave itself, without a tick, even
    // though a playerTtl of -1 would keep Ann's place.
    const server::PeerId ann = Create("now", "Ann", {.playerTtl = -1, .emptyRoomTtl = 0});
    Send(ann, protocol::LeaveRoom{true});
    EXPECT_TRUE(Logged("room now closed"));
    Send(ann, protocol::JoinRoom{"now", false, {}});
    EXPECT_EQ(FailureCode(ann), code::gameDoesNotExist);

    const server::PeerId bob = Create("later", "Bob", {.playerTtl = -1, .emptyRoomTtl = 5});
    core_.OnDisconnect(bob, now_);
    // The room is empty from 100 and would close at 105. Bob is back at 104, and leaving again
    // starts a new five seconds: still open at 108.9, closed at 109.2.
    Advance(4);
    const server::PeerId again = Connect("Bob");
    Send(again, protocol::JoinRoom{"later", true, {}});
    EXPECT_EQ(Of<protocol::Joined>(again).size(), 1u);
    Send(again, protocol::LeaveRoom{true});
    Advance(4.9);
    EXPECT_EQ(core_.Counters().rooms, 1u);
    Advance(0.3);
    EXPECT_EQ(core_.Counters().rooms, 0u);
    Send(again, protocol::JoinRoom{"later", true, {}});
    EXPECT_EQ(FailureCode(again), code::gameDoesNotExist);
}

TEST_F(RoomRulesTest, JoinAtRandomTakesTheOldestRoomThatMatches) {
    // The first three rooms are passed over in every search below: one is hidden, one closed and
    // one full. The others differ in size and properties, and the order of creation is their age.
    Create("hidden", "A", {.maxPlayers = 4, .isVisible = false});
    Create("closed", "B", {.maxPlayers = 4, .isOpen = false});
    Create("full", "C", {.maxPlayers = 1});
    Create("eight", "D", {.maxPlayers = 8, .customProperties = {{"map", "fen"}}});
    Create("four-moor", "E", {.maxPlayers = 4, .customProperties = {{"map", "moor"}}});
    Create("four-fen", "F", {.maxPlayers = 4, .customProperties = {{"map", "fen"}, {"mode", 2}}});
    Create("four-fen-too", "G", {.maxPlayers = 4, .customProperties = {{"map", "fen"}}});

    struct Case {
        // Zero asks for any size; another value must equal the room's maxPlayers, so 6 finds
        // nothing although a room for eight has space.
        std::int64_t maxPlayers;
        // Each pair must be in the room with an equal value of the same type; further properties
        // of the room do not matter. The text "2" therefore misses the number 2.
        engine::NetDict expected;
        std::string room;  // empty: none found
    };
    // In the third row "eight" has the map but the wrong size and "four-moor" the size but the
    // wrong map, so "four-fen" is the first to fit, ahead of the younger "four-fen-too".
    const std::vector<Case> cases = {
        {0, {}, "eight"},
        {4, {}, "four-moor"},
        {4, {{"map", "fen"}}, "four-fen"},
        {0, {{"map", "fen"}, {"mode", 2}}, "four-fen"},
        {0, {{"mode", "2"}}, ""},
        {6, {}, ""},
        {0, {{"map", "swamp"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const server::PeerId joe = Connect("Joe");
        Send(joe, protocol::JoinRandomRoom{c.maxPlayers, c.expected, {}});
        if (c.room.empty()) {
            EXPECT_EQ(FailureCode(joe), code::noRandomMatchFound);
        } else {
            const auto joined = Of<protocol::Joined>(joe);
            ASSERT_EQ(joined.size(), 1u);
            EXPECT_EQ(joined[0].name, c.room);
            // Joe leaves for good after each find, so that he holds no place which a later row's
            // search would go back to first.
            Send(joe, protocol::LeaveRoom{false});
        }
        Take(joe);
    }
}

TEST_F(RoomRulesTest, AJoinAtRandomGoesBackToTheSeekersOwnPlaceFirstFullOrNot) {
    // Bob steps out of a room of two and looks for a room of its sector again: his place waits for him there,
    // though an older room of the sector has space.
    const engine::NetDict fen = {{"sector", "Sector13"}};
    Create("older", "Cid", {.maxPlayers = 4, .playerTtl = 10, .customProperties = fen});
    const server::PeerId ann = Create("camp", "Ann", {.maxPlayers = 2, .playerTtl = 10, .customProperties = fen});
    const server::PeerId bob = Join("camp", "Bob");
    Send(bob, protocol::LeaveRoom{true});
    ClearAll();

    Send(bob, protocol::JoinRandomRoom{0, {{"sector", "Sector12"}}, {}});
    EXPECT_EQ(FailureCode(bob), code::noRandomMatchFound);  // a place in a room that does not match waits on
    // By age alone "older" would win, and "camp" has both of its places taken, one of them by Bob
    // himself. His own place overrides both rules.
    Send(bob, protocol::JoinRandomRoom{0, fen, {}});
    const auto joined = Of<protocol::Joined>(bob);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].name, "camp");
    EXPECT_EQ(joined[0].localNumber, 2);
    const auto back = Of<protocol::PlayerJoined>(ann);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].rejoined);

    // Anyone else finds the room full and goes to the older one.
    const server::PeerId dee = Connect("Dee");
    Send(dee, protocol::JoinRandomRoom{2, fen, {}});
    EXPECT_EQ(FailureCode(dee), code::noRandomMatchFound);
    Send(dee, protocol::JoinRandomRoom{0, fen, {}});
    const auto elsewhere = Of<protocol::Joined>(dee);
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(elsewhere[0].name, "older");
}

TEST_F(RoomRulesTest, AJoinAtRandomThatMakesItsRoomWhenNoneMatchesLeavesTwoSeekersInOneRoom) {
    // Two players look for the same kind of room at once, neither there yet: the first makes it, the second
    // (its own room named a second later) is let into the first's. A plain join at random before them found
    // nothing, as the seekers' first looks did.
    const engine::NetDict bar = {{"sector", "BarScene"}};
    // Searches for a room and names the one to make if none fits. createOptions repeats the size
    // and properties of the search: without them the room made would not match the next seeker's
    // identical search, and each would end up alone.
    const auto seek = [&](server::PeerId peer, const std::string& name) {
        protocol::JoinRandomRoom join{12, bar, {}};
        join.createIfNone = true;
        join.createName = name;
        join.createOptions = {.maxPlayers = 12, .customProperties = bar};
        Send(peer, join);
    };
    const server::PeerId ann = Connect("Ann"), bob = Connect("Bob");
    Send(ann, protocol::JoinRandomRoom{12, bar, {}});
    Send(bob, protocol::JoinRandomRoom{12, bar, {}});
    EXPECT_EQ(FailureCode(ann), code::noRandomMatchFound);
    EXPECT_EQ(FailureCode(bob), code::noRandomMatchFound);
    seek(ann, "Bar2149");
    seek(bob, "Bar2150");
    const auto made = Of<protocol::Joined>(ann), found = Of<protocol::Joined>(bob);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(made[0].created);
    EXPECT_EQ(made[0].name, "Bar2149");
    EXPECT_EQ(made[0].options.maxPlayers, 12);
    EXPECT_FALSE(found[0].created);
    EXPECT_EQ(found[0].name, "Bar2149");
    EXPECT_EQ(core_.Counters().rooms, 1u);

    // Its refusals are the join's: a name taken by a room that does not match is no room to be let into.
    Create("Yard", "Cid", {.maxPlayers = 4});
    const server::PeerId dee = Connect("Dee");
    // "Yard" has the right size but no sector, so the search finds nothing and goes on to create a
    // room under a name that is taken.
    protocol::JoinRandomRoom join{4, {{"sector", "Sector13"}}, {}};
    join.createIfNone = true;
    join.createName = "Yard";
    Send(dee, join);
    const auto refused = Of<protocol::OperationFailed>(dee);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].operation, protocol::KindOf<protocol::JoinRandomRoom>());
    EXPECT_EQ(refused[0].code, code::gameIdAlreadyExists);
}

TEST_F(RoomRulesTest, OnlyTheMasterSetsTheScene) {
    const server::PeerId ann = Create("camp", "Ann");
    const server::PeerId bob = Join("camp", "Bob");
    const std::string scene(protocol::kSceneProperty);

    // The leading 0 addresses the room; a player's number there addresses that player's
    // properties. A message with a forbidden key is not refused as a whole: just that key is
    // dropped.
    Send(bob, protocol::SetProperties{0, {{scene, "Elsewhere"}, {"b", 2}}});  // the scene goes, the rest stays
    for (const server::PeerId peer : {ann, bob}) {
        const auto changed = Of<protocol::PropertiesChanged>(peer);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].properties, (engine::NetDict{{"b", 2}}));
    }
    EXPECT_TRUE(Logged("sets the scene of"));
    Send(bob, protocol::SetProperties{0, {{scene, "Elsewhere"}}});
    EXPECT_TRUE(Of<protocol::PropertiesChanged>(ann).empty());

    Send(ann, protocol::SetProperties{0, {{scene, "Subscene"}}});
    const auto changed = Of<protocol::PropertiesChanged>(bob);
    // Bob's queue was last emptied in the loop above, so a single message here also shows that his
    // own second attempt brought him none.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].properties, (engine::NetDict{{scene, "Subscene"}}));
}

TEST_F(RoomRulesTest, PropertiesReachThePlayersTheRoomSays) {
    const server::PeerId ann =
        Create("quiet", "Ann", {.publishPropertiesToAll = false, .customProperties = {{"a", 1}}});
    const server::PeerId bob = Join("quiet", "Bob");

    // A null value takes the key out: "a" is missing from the room's properties when Cid joins
    // later.
    Send(bob, protocol::SetProperties{0, {{"a", nullptr}, {"b", 2}}});
    for (const server::PeerId peer : {ann, bob}) {
        const auto changed = Of<protocol::PropertiesChanged>(peer);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].actor, 0);
        EXPECT_EQ(changed[0].sender, 2);
    }
    // Now Bob changes his own properties as player 2. publishPropertiesToAll is off, so Ann hears
    // of it and Bob, who made the change, does not.
    Send(bob, protocol::SetProperties{2, {{"ready", true}}});
    EXPECT_EQ(Of<protocol::PropertiesChanged>(ann).size(), 1u);
    EXPECT_TRUE(Of<protocol::PropertiesChanged>(bob).empty());

    Send(bob, protocol::SetProperties{1, {{"ready", false}}});  // someone else's: refused
    EXPECT_TRUE(Of<protocol::PropertiesChanged>(ann).empty());
    EXPECT_TRUE(Logged("sets the properties of player 1"));

    const server::PeerId cid = Connect("Cid");
    Send(cid, protocol::JoinRoom{"quiet", false, {}});
    const auto joined = Of<protocol::Joined>(cid).at(0);
    EXPECT_EQ(joined.properties, (engine::NetDict{{"b", 2}}));
    EXPECT_EQ(joined.players.at(1).properties, (engine::NetDict{{"ready", true}}));

    // Publishing to all: the changer hears its own change too.
    const server::PeerId dee = Create("loud", "Dee");
    Send(dee, protocol::SetProperties{1, {{"ready", true}}});
    EXPECT_EQ(Of<protocol::PropertiesChanged>(dee).size(), 1u);
}

}  // namespace

TEST_F(RoomRulesTest, NoOneEntersARoomWhoseJoinedIsMoreThanAClientReads) {
    // The room's properties travel twice in a Joined: in its options and as its properties.
    const engine::NetDict large{{"icon", engine::NetBytes(600 * 1024)}};
    engine::NetDict many;
    for (int i = 0; i < 40000; ++i) many[fmt::format("k{}", i)] = i;
    for (const engine::NetDict& properties : {large, many}) {
        const server::PeerId ann = Connect("Ann");
        Send(ann, protocol::CreateRoom{"camp", {.customProperties = properties}, {}});
        EXPECT_EQ(FailureCode(ann), code::invalidOperation);
        EXPECT_EQ(core_.Counters().rooms, 0u);
        core_.OnDisconnect(ann, now_);
    }

    // A room that grew past it takes nobody new, and its players hear of nobody.
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = -1});
    const server::PeerId bob = Join("camp", "Bob");
    Send(bob, protocol::LeaveRoom{true});
    Send(ann, protocol::SetProperties{0, large});
    ClearAll();
    const server::PeerId cid = Connect("Cid");
    Send(cid, protocol::JoinRoom{"camp", false, {}});
    EXPECT_EQ(FailureCode(cid), code::gameFull);
    Send(cid, protocol::JoinRandomRoom{});
    EXPECT_EQ(FailureCode(cid), code::noRandomMatchFound);
    // Even Bob's kept place does not let him in, as a rejoin is answered with a Joined too.
    Send(bob, protocol::JoinRoom{"camp", true, {}});
    EXPECT_EQ(FailureCode(bob), code::gameFull);
    EXPECT_TRUE(Take(ann).empty());
    // The refusal lasts as long as the size does: with the icon removed, the same client joins the
    // same room.
    Send(ann, protocol::SetProperties{0, {{"icon", nullptr}}});
    Send(cid, protocol::JoinRoom{"camp", false, {}});
    EXPECT_EQ(Of<protocol::Joined>(cid).size(), 1u);
}

// Runs the core with player numbers up to 3, so that a room uses them up with three players. The
// limits come from a static function because they are needed to construct the base, before the
// object itself is ready.
class PlayerNumbersTest : public CoreTest {
protected:
    static server::ServerLimits Few() {
        server::ServerLimits limits;
        limits.maxPlayerNumber = 3;
        return limits;
    }
    PlayerNumbersTest() : CoreTest(Few()) {}
};

TEST_F(PlayerNumbersTest, ARoomWhoseNumbersRanOutTakesNoNewPlayersButItsOwnBack) {
    // Clients take no player whose block of view ids goes past 32 bits.
    EXPECT_EQ(server::ServerLimits{}.maxPlayerNumber, std::numeric_limits<std::int32_t>::max() / protocol::kViewBlock);

    Create("camp", "Ann", {.playerTtl = -1});
    const server::PeerId bob = Join("camp", "Bob");
    Send(bob, protocol::LeaveRoom{true});
    // Cid gets 3, the last number, and leaves for good. A number is not given twice, so Dee, who
    // would be player 4, is refused as if the room were full.
    const server::PeerId cid = Join("camp", "Cid");
    Send(cid, protocol::LeaveRoom{false});  // number 3 is used up

    const server::PeerId dee = Connect("Dee");
    Send(dee, protocol::JoinRoom{"camp", false, {}});
    EXPECT_EQ(FailureCode(dee), code::gameFull);
    Send(dee, protocol::JoinRandomRoom{});
    EXPECT_EQ(FailureCode(dee), code::noRandomMatchFound);
    // Bob's kept place already has its number 2, so letting him back uses up no new one.
    Send(bob, protocol::JoinRoom{"camp", true, {}});
    EXPECT_EQ(Of<protocol::Joined>(bob).at(0).localNumber, 2);
}
