/*
 * Runs the factory, the registry and the NPCs' view votes in a loopback room, with the engine as
 * master in some tests and as guest in others. A spawn waits five seconds and then goes ahead only
 * for a master still in the room. The registry shares its list as view ids, and the players' votes
 * decide whether an NPC is on. Game time and network traffic both advance only while the tests
 * serve the clients, so each step is followed by a run or a wait, and results are read from the
 * NPCs here or from the calls the other clients heard.
 */
#include "engine/animation/animator.h"
#include "engine/net/net_value.h"
#include "npc/spawn/spawn_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

/// The factory, the registry and their NPCs in a room of a loopback server with one other player, and a
/// third player that can come later.
class SpawnRoomTest : public testing_support::RoomTest<testing_support::SpawnFixture<>> {
protected:
    SpawnRoomTest() {
        UseRooms(content.store);
        // The factory hears the room only from its next enabling on: in the game the room service is first.
        factory->SetEnabled(false);
        factory->SetEnabled(true);
        Local(10);
    }

    // View id 31 is how the room names this zone, and it must differ from the 20 and 21 of the
    // registry and the factory. Band 3 means levels 50 to 199.
    SpawnZone& RoomZone() { return Zone(R"("count": 0, "size": [4, 4], "difficulty": 3)", {30, 30}, "SpawnZone", 31); }
    /// Runs frames for that game time, serving the other players.
    void Run(double seconds) {
        // Sixty frames to the second. Adding 0.5 rounds to the nearest count, so 4.9 seconds are
        // 294 frames even when the product falls a hair short.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Frame();
            other_.client.Service(clock_.Now());
            third_.client.Service(clock_.Now());
            // Game time alone gives the network no real time to carry messages, hence a short real
            // pause in each frame.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    /// Serves everyone until the condition holds (a few real seconds at most).
    bool AllUntil(const std::function<bool()>& done) {
        // The third player belongs to this class, so the inherited wait cannot serve it; it is
        // served each time the condition is tested.
        return Until([&] {
            third_.client.Service(clock_.Now());
            return done();
        });
    }
    void ThirdJoins() {
        ASSERT_TRUE(third_.client.Connect(Settings("third")));
        ASSERT_TRUE(AllUntil([&] { return third_.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(third_.client.JoinRoom("yard"));
        // Waits for the replay and not just for the join, so the buffered calls can be inspected
        // on return. A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(AllUntil([&] { return third_.replayed; }));
    }
    static std::vector<int> Ids(const engine::protocol::Called& call) {
        std::vector<int> ids;
        // An expectation rather than an assertion, because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(engine::NetCodec<std::vector<int>>::FromNet(call.arguments.at(0), ids));
        return ids;
    }
    static int ViewOf(const NPC& npc) {
        return static_cast<int>(npc.Owner().GetComponent<engine::NetworkView>()->ViewId());
    }
    // The player pointer is followed unchecked, so ask only once that client is in the room.
    int OtherNumber() const { return other_.client.LocalPlayer()->number; }
    int OwnNumber() const { return rooms_->LocalPlayer()->number; }

    testing_support::OtherPlayer third_;
};

TEST_F(SpawnRoomTest, TheMasterMakesTheZonesNpcAfterItsWaitAndTellsEveryoneItsLevelAndZone) {
    EngineOpensOtherJoins();
    SpawnZone& zone = RoomZone();
    factory->Spawn("templates/test/creature.json", &zone);
    // Just short of the five-second wait; the next 0.2 seconds carry it past, to 5.1.
    Run(4.9);
    EXPECT_TRUE(Made().empty());
    Run(0.2);
    const auto made = Made();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Listed(), made);
    const int level = made.front()->LevelNumber();
    EXPECT_GE(level, 50);
    EXPECT_LE(level, 199);
    ASSERT_TRUE(Until([&] { return !CallsHeard("InitOnline").empty(); }));
    const auto& init = *CallsHeard("InitOnline").front();
    EXPECT_EQ(init.viewId, ViewOf(*made.front()));
    int heardLevel = 0, heardZone = 0;
    std::string name;
    // The arguments are the entity name, the level and the zone's view id, in that order.
    ASSERT_TRUE(engine::NetCodec<std::string>::FromNet(init.arguments.at(0), name));
    ASSERT_TRUE(engine::NetCodec<int>::FromNet(init.arguments.at(1), heardLevel));
    ASSERT_TRUE(engine::NetCodec<int>::FromNet(init.arguments.at(2), heardZone));
    EXPECT_EQ(name, "Snork");
    EXPECT_EQ(heardLevel, level);
    EXPECT_EQ(heardZone, 31);
}

TEST_F(SpawnRoomTest, NothingIsMadeWhenTheRoomGoesDuringTheWait) {
    EngineOpensOtherJoins();
    SpawnZone& zone = RoomZone();
    factory->Spawn("templates/test/creature.json", &zone);
    Run(2);
    rooms_->LeaveRoom(false);
    ASSERT_TRUE(Until([&] { return !rooms_->InRoom(); }));
    // Together with the 2 seconds before, this outlasts the wait, so the spawn had its chance to
    // happen.
    Run(4);
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(Listed().empty());
}

TEST_F(SpawnRoomTest, TheQuestFormAnswersNoneWhenTheFactoryGoesDuringTheWait) {
    EngineOpensOtherJoins();
    NPC* npc = nullptr;
    // The NPC pointer is null both before an answer and after an answer of none, so a separate
    // flag shows that the task really finished.
    bool answered = false;
    engine::Scheduler::Current()->Start(
        [](engine::Task<NPC*> made, NPC*& out, bool& done) -> engine::Task<> {
            out = co_await std::move(made);
            done = true;
        }(factory->SpawnBot("templates/test/bot.json", {12, -7}, -1), npc, answered),
        {}, false, "quest");
    Run(2);
    // The factory goes while its task is suspended in the wait. The task must still resume and
    // answer, or whoever awaits it would hang.
    factory->Owner().Destroy();
    Run(4);
    EXPECT_TRUE(answered);
    EXPECT_EQ(npc, nullptr);
    EXPECT_TRUE(Made().empty());
}

TEST_F(SpawnRoomTest, AGuestMakesNothingAndItsRegistryStaysAsItWas) {
    // The other player opens the room and is therefore its master, which leaves the engine a
    // guest.
    OtherOpens();
    EngineJoins();
    SpawnZone& zone = RoomZone();
    factory->Spawn("templates/test/creature.json", &zone);
    factory->SpawnBot("templates/test/bot.json", &zone, nullptr);
    zone.StartSpawnOnline();
    // Longer than the five-second wait, so an empty result is not just a spawn still to come.
    Run(6);
    EXPECT_TRUE(Made().empty());
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(zone.IsAlreadySpawned);
}

TEST_F(SpawnRoomTest, TheMastersListGoesLastFirstAndALaterJoinerHearsOnlyTheLatest) {
    EngineOpensOtherJoins();
    std::vector<NPC*> npcs;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* made = rooms_->InstantiateRoomObject("creature", {float(i), 0});
        npcs.push_back(made->GetComponent<NPC>());
        registry_->AddNPC(npcs.back());
    }
    // Three lists in one network tick: the last alone goes out.
    ASSERT_TRUE(Until([&] { return !CallsHeard("UpdateNpcListRPC").empty(); }));
    // Serves on for a while, so that a second list would have arrived and been counted.
    Serve(10);
    EXPECT_EQ(CallsHeard("UpdateNpcListRPC").size(), 1u);
    EXPECT_EQ(Ids(*CallsHeard("UpdateNpcListRPC").back()),
              (std::vector<int>{ViewOf(*npcs[2]), ViewOf(*npcs[1]), ViewOf(*npcs[0])}));

    ThirdJoins();
    const auto replayed = Heard(third_, "UpdateNpcListRPC");
    ASSERT_EQ(replayed.size(), 1u) << "each list replaces the one before";
    EXPECT_EQ(Ids(*replayed.front()).size(), 3u);

    // The two shorter lists of one tick go as the last; removing the last one sends nothing: the others keep
    // their list and pass over what is gone.
    registry_->RemoveNPC(npcs[0]);
    registry_->RemoveNPC(npcs[1]);
    registry_->RemoveNPC(npcs[2]);
    Run(0.5);
    // The list shrinks from three to two to one to none. The total is two calls, the full list and
    // the one holding only the last NPC, because the empty list is not sent.
    ASSERT_EQ(CallsHeard("UpdateNpcListRPC").size(), 2u);
    EXPECT_EQ(Ids(*CallsHeard("UpdateNpcListRPC").back()), (std::vector<int>{ViewOf(*npcs[2])}));
}

TEST_F(SpawnRoomTest, AGuestTakesTheMastersListInItsOrderAndNoOneElses) {
    OtherOpens();
    const auto first = OtherMakes("creature");
    const auto second = OtherMakes("creature");
    EngineJoins();
    // Both copies must be here before the list comes, since its ids are resolved to NPCs present
    // in this scene.
    ASSERT_NE(CopyOf(first), nullptr);
    ASSERT_NE(CopyOf(second), nullptr);
    ThirdJoins();
    // A guest's list is no list.
    ASSERT_TRUE(third_.client.SendCall(
        {20, "UpdateNpcListRPC", CallTarget::all, {engine::ToNet(std::vector<int>{static_cast<int>(first)})}, false}));
    Run(0.5);
    EXPECT_TRUE(Listed().empty());
    OtherCalls(20, "UpdateNpcListRPC", CallTarget::allBuffered,
               {engine::ToNet(std::vector<int>{static_cast<int>(second), 4242, static_cast<int>(first)})});
    ASSERT_TRUE(Until([&] { return Listed().size() == 2; }));
    EXPECT_EQ(Listed(), (std::vector<NPC*>{CopyOf(second)->Owner().GetComponent<NPC>(),
                                           CopyOf(first)->Owner().GetComponent<NPC>()}));
}

// Votes on one NPC. Its disabledBy list holds the numbers of the players who have it out of view,
// and it goes off once everyone present is in that list. The engine's player votes through
// DisableNPC and EnableNPC, the others by a call carrying the on flag and a player number.
class ViewVoteTest : public SpawnRoomTest {
protected:
    void Arrive() {
        EngineOpensOtherJoins();
        npc = rooms_->InstantiateRoomObject("creature", {0, 0})->GetComponent<NPC>();
        npc->animator = &npc->Owner().AddComponent<engine::Animator>();
        // It comes into everyone's view at once: on, with no votes.
        npc->IsEnabled = true;
        npc->SetEnabled(true);
        registry_->AddNPC(npc);
        Run(0.2);
    }
    // The player number is separate from the voter, so a test can also send a vote in another's
    // name.
    void OtherVotes(testing_support::OtherPlayer& voter, bool on, int player) {
        EXPECT_TRUE(voter.client.SendCall({ViewOf(*npc),
                                           "SetIsDisabledRPC",
                                           CallTarget::allBuffered,
                                           {engine::ToNet(on), engine::ToNet(player)},
                                           true}));
        Run(0.3);
    }
    // The animator is left out, because in a room it keeps running on an NPC that is off.
    bool On() const { return npc->Enabled() && npc->IsEnabled; }

    NPC* npc = nullptr;
};

TEST_F(ViewVoteTest, AnNpcIsOffOnlyWhileEveryPresentPlayerHasItOutOfView) {
    Arrive();
    OtherVotes(other_, false, OwnNumber());
    EXPECT_TRUE(npc->disabledBy.empty()) << "a vote in another player's name is no vote";
    OtherVotes(other_, false, OtherNumber());
    EXPECT_TRUE(On()) << "one of two";
    // With the other player's vote already in, this one completes the set and switches the NPC
    // off.
    npc->DisableNPC();
    EXPECT_FALSE(On());
    EXPECT_TRUE(npc->animator->Enabled()) << "online it keeps animating";
    npc->EnableNPC();
    EXPECT_TRUE(On());
    EXPECT_EQ(npc->disabledBy, std::vector<int>{OtherNumber()});
}

TEST_F(ViewVoteTest, SeeingAnNpcAgainTakesBackTheVoteThoughItWasStillOn) {
    Arrive();
    npc->DisableNPC();
    EXPECT_TRUE(On()) << "the other player still sees it";
    // The NPC never went off, yet this must still remove the vote. If enabling did nothing on an
    // NPC that is already on, the stale vote would join the other player's below and switch it
    // off.
    npc->EnableNPC();
    EXPECT_TRUE(npc->disabledBy.empty());
    OtherVotes(other_, false, OtherNumber());
    EXPECT_TRUE(On()) << "this player sees it";
}

TEST_F(ViewVoteTest, APlayerWhoLeftNoLongerCounts) {
    Arrive();
    OtherVotes(other_, false, OtherNumber());
    other_.client.LeaveRoom(false);
    Run(0.5);
    // The leaver's vote must not be weighed against the smaller room: one vote for one remaining
    // player would otherwise look unanimous.
    EXPECT_TRUE(On());
    ThirdJoins();
    OtherVotes(third_, false, third_.client.LocalPlayer()->number);
    EXPECT_TRUE(On()) << "one of the two present players sees it";
    npc->DisableNPC();
    EXPECT_FALSE(On());
}

TEST_F(ViewVoteTest, AJoinLeavesAnNpcThatNobodyVotedOnAsItIs) {
    Arrive();
    // Switched off at its making, before anyone had it in view.
    npc->IsEnabled = false;
    npc->SetEnabled(false);
    // A join changes who is present, so the votes may be weighed again. With none cast, that must
    // not switch the NPC on.
    ThirdJoins();
    Run(0.3);
    EXPECT_FALSE(On());
    EXPECT_TRUE(Heard(third_, "SetIsDisabledRPC").empty());
}

TEST_F(ViewVoteTest, AVoteForNoPlayerCountsOnlyFromTheNpcsOwnerOrTheMaster) {
    OtherOpens();
    EngineJoins();
    ThirdJoins();
    const std::int64_t mastersNpc = OtherMakes("creature");
    engine::protocol::Instantiate own;  // a creature that the third player, a guest, made and owns
    // The id comes from the third client's own allocation, so the creature counts as that
    // player's.
    own.viewId = third_.client.AllocateViewId();
    own.templateName = "creature";
    ASSERT_TRUE(third_.client.SendInstantiate(own));
    struct Case {
        std::int64_t viewId;
        testing_support::OtherPlayer* voter;
        bool counts;
    } cases[] = {
        {mastersNpc, &third_, false},  // a guest on the master's NPC
        {mastersNpc, &other_, true},   // the master, who owns it too
        {own.viewId, &third_, true},   // the guest on its own
    };
    // The order of the cases matters. The first two share an NPC, and the refused vote must come
    // first: once the master's -1 is in the list, the search below would find it for the guest
    // too.
    for (const Case& c : cases) {
        engine::NetworkView* view = CopyOf(c.viewId);
        ASSERT_NE(view, nullptr);
        NPC* copy = view->Owner().GetComponent<NPC>();
        EXPECT_TRUE(c.voter->client.SendCall(
            {c.viewId, "SetIsDisabledRPC", CallTarget::allBuffered, {engine::ToNet(false), engine::ToNet(-1)}, true}));
        // The voter's own vote after it: once that has come, so has the one before.
        const int voter = c.voter->client.LocalPlayer()->number;
        EXPECT_TRUE(c.voter->client.SendCall({c.viewId,
                                              "SetIsDisabledRPC",
                                              CallTarget::allBuffered,
                                              {engine::ToNet(false), engine::ToNet(voter)},
                                              true}));
        // Waiting for the voter's number at the end of the list also works on the shared NPC,
        // where the first case has already left an entry.
        ASSERT_TRUE(AllUntil([&] { return !copy->disabledBy.empty() && copy->disabledBy.back() == voter; }));
        const bool counted = std::find(copy->disabledBy.begin(), copy->disabledBy.end(), -1) != copy->disabledBy.end();
        EXPECT_EQ(counted, c.counts) << "view " << c.viewId << " from player " << voter;
    }
}

TEST_F(ViewVoteTest, ALaterJoinerHearsOnlyEachPlayersLatestVote) {
    Arrive();
    // No frame runs between these calls, so all the changes fall within one network tick.
    for (int i = 0; i < 5; ++i) {
        npc->DisableNPC();
        npc->EnableNPC();
    }
    npc->DisableNPC();
    npc->DisableNPC();  // a repeat sends nothing
    Run(0.3);
    // Within one network tick only the last vote goes out, to the others as to later joiners.
    EXPECT_EQ(Heard(other_, "SetIsDisabledRPC").size(), 1u);
    ThirdJoins();
    const auto replayed = Heard(third_, "SetIsDisabledRPC");
    ASSERT_EQ(replayed.size(), 1u);
    // Starts as the opposite of the expected value, so the check passes only if decoding really
    // wrote it.
    bool on = true;
    ASSERT_TRUE(engine::NetCodec<bool>::FromNet(replayed.front()->arguments.at(0), on));
    EXPECT_FALSE(on);
}

}  // namespace
}  // namespace greyfen
