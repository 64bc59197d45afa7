#include "room_server_core_fixture.h"

namespace {

using namespace server_testing;
using protocol::CallTarget;

constexpr std::int64_t kAnn = protocol::kViewBlock;  // Ann is player 1, Bob 2, Cid 3
constexpr std::int64_t kBob = 2 * protocol::kViewBlock;

class RoomCacheTest : public CoreTest {
protected:
    void SetUp() override {
        ann_ = Create("camp", "Ann", {.playerTtl = -1, .cleanupCacheOnLeave = true});
        bob_ = Join("camp", "Bob");
    }
    void Make(server::PeerId peer, std::int64_t viewId, bool roomObject = false) {
        Send(peer, protocol::Instantiate{.viewId = viewId, .templateName = "crate", .roomObject = roomObject});
    }
    void Call(server::PeerId peer, std::int64_t viewId, const std::string& method, CallTarget target,
              engine::NetArray arguments = {}, bool supersede = false) {
        Send(peer, protocol::Call{viewId, method, target, std::move(arguments), supersede});
    }
    /// What a new player is sent on joining, after Joined.
    std::vector<protocol::Message> LateJoin(const std::string& nick) {
        const server::PeerId peer = Connect(nick);
        Send(peer, protocol::JoinRoom{"camp", false, {}});
        auto messages = Take(peer);
        EXPECT_FALSE(messages.empty());
        if (!messages.empty()) messages.erase(messages.begin());
        return messages;
    }
    /// The buffered calls that a late joiner gets, as "view:method:sender" in order.
    std::vector<std::string> BufferedCalls(const std::string& nick) {
        std::vector<std::string> calls;
        for (const auto& message : LateJoin(nick))
            if (const auto* called = std::get_if<protocol::Called>(&message))
                calls.push_back(fmt::format("{}:{}:{}", called->viewId, called->method, called->sender));
        return calls;
    }

    server::PeerId ann_ = 0;
    server::PeerId bob_ = 0;
};

TEST_F(RoomCacheTest, CallsGoToTheirTargetsStampedWithTheirSender) {
    const server::PeerId cid = Join("camp", "Cid");
    Make(ann_, kAnn + 1);
    ClearAll();

    struct Case {
        server::PeerId from;
        CallTarget target;
        std::vector<server::PeerId> receivers;
        std::int64_t player = 0;
    };
    const std::vector<Case> cases = {
        {ann_, CallTarget::all, {bob_, cid}},
        {bob_, CallTarget::others, {ann_, cid}},
        {cid, CallTarget::allBuffered, {ann_, bob_}},
        {bob_, CallTarget::master, {ann_}},
        {ann_, CallTarget::master, {}},  // the master runs its own
        {ann_, CallTarget::player, {cid}, 3},
        {cid, CallTarget::player, {ann_}, 1},
        {bob_, CallTarget::player, {}, 2},  // itself: it runs its own
        {bob_, CallTarget::player, {}, 9},  // nobody of that number
        {bob_, CallTarget::player, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target) * 100 + c.player);
        Send(c.from, protocol::Call{kAnn + 1, "Hit", c.target, {3, "axe"}, false, c.player});
        for (const server::PeerId peer : {ann_, bob_, cid}) {
            const auto calls = Of<protocol::Called>(peer);
            const bool expected = std::find(c.receivers.begin(), c.receivers.end(), peer) != c.receivers.end();
            ASSERT_EQ(calls.size(), expected ? 1u : 0u) << "peer " << peer;
            if (!expected) continue;
            EXPECT_EQ(calls[0].sender, c.from == ann_ ? 1 : c.from == bob_ ? 2 : 3);
            EXPECT_EQ(calls[0].method, "Hit");
            EXPECT_EQ(calls[0].arguments, (engine::NetArray{3, "axe"}));
            EXPECT_FALSE(calls[0].replay);
        }
    }
    EXPECT_GE(core_.Counters().messagesRelayed, 7u);
}

TEST_F(RoomCacheTest, ALateJoinerGetsObjectsOwnersAndBufferedCallsInOrderThenTheEnd) {
    Make(ann_, kAnn + 1);
    Call(ann_, kAnn + 1, "Paint", CallTarget::allBuffered, {"red"});
    Make(bob_, kBob + 1);
    Call(bob_, 7, "Open", CallTarget::othersBuffered);  // a view placed in the scene
    Call(ann_, kAnn + 1, "Ping", CallTarget::all);      // not buffered
    Send(ann_, protocol::TransferOwnership{7, 2});
    Send(bob_, protocol::TransferOwnership{kBob + 1, 1});
    Call(bob_, kBob + 1, "Load", CallTarget::allBuffered, {1});

    const auto replay = LateJoin("Cid");
    std::vector<std::string> kinds;
    for (const auto& message : replay) kinds.emplace_back(protocol::KindName(protocol::KindOf(message)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Instantiated", "Instantiated", "OwnershipChanged", "OwnershipChanged",
                                               "Called", "Called", "Called", "ReplayDone"}));
    ASSERT_EQ(replay.size(), 8u);
    const auto& first = std::get<protocol::Instantiated>(replay[0]);
    EXPECT_EQ(first.object.viewId, kAnn + 1);
    EXPECT_EQ(first.creator, 1);
    EXPECT_TRUE(first.replay);
    const auto& second = std::get<protocol::Instantiated>(replay[1]);
    EXPECT_EQ(second.creator, 2);
    EXPECT_EQ(second.owner, 1);  // as the transfer left it
    EXPECT_EQ(std::get<protocol::OwnershipChanged>(replay[2]).viewId, kBob + 1);
    EXPECT_EQ(std::get<protocol::OwnershipChanged>(replay[3]).viewId, 7);
    EXPECT_EQ(std::get<protocol::OwnershipChanged>(replay[3]).owner, 2);
    const auto& paint = std::get<protocol::Called>(replay[4]);
    EXPECT_EQ(paint.method, "Paint");
    EXPECT_EQ(paint.sender, 1);
    EXPECT_EQ(paint.arguments, (engine::NetArray{"red"}));
    EXPECT_TRUE(paint.replay);
    EXPECT_EQ(std::get<protocol::Called>(replay[5]).method, "Open");
    EXPECT_EQ(std::get<protocol::Called>(replay[6]).method, "Load");
}

TEST_F(RoomCacheTest, ACallIsMarkedWithWhatItsSenderWasWhenSentAndAReplayKeepsThatMark) {
    // A co-op room keeps what its leavers left. Hal (player 1) leads and makes a room object; Gus (2) makes a
    // crate of his own; Sam (3) only plays.
    const server::PeerId host = Create("yard", "Hal", {.playerTtl = -1, .cleanupCacheOnLeave = false});
    const server::PeerId guest = Join("yard", "Gus");
    const server::PeerId stayer = Join("yard", "Sam");
    const std::int64_t npc = protocol::kViewBlock + 1;
    const std::int64_t crate = 2 * protocol::kViewBlock + 1;
    Make(host, npc, true);
    Make(guest, crate);
    ClearAll();
    using protocol::sender_role::controller;
    using protocol::sender_role::master;
    using protocol::sender_role::owner;
    struct Case {
        server::PeerId from;
        std::int64_t viewId;
        const char* method;
        std::int64_t role;
    } cases[] = {
        {host, npc, "Die", master | controller},      // the master on a room object
        {guest, npc, "Forge", 0},                     // a guest on a room object: neither
        {guest, crate, "Paint", owner | controller},  // the owner on its own object
        {host, crate, "Lock", master},                // the master on another's object, its owner present
        {stayer, crate, "Scratch", 0},
    };
    for (const Case& c : cases) Send(c.from, protocol::Call{c.viewId, c.method, CallTarget::allBuffered, {}, false});
    std::map<std::string, std::int64_t> live;
    for (const server::PeerId hearer : {host, stayer})
        for (const auto& called : Of<protocol::Called>(hearer)) live[called.method] = called.role;
    for (const Case& c : cases) {
        ASSERT_TRUE(live.contains(c.method)) << c.method;
        EXPECT_EQ(live[c.method], c.role) << c.method;
    }
    // Hal leaves for good and Gus leads now; then Gus pauses and Sam leads, driving Gus's crate meanwhile.
    // Each speaks once it has heard of its new role. The replays still say what each sender was when it sent.
    const auto heard = [&](server::PeerId peer) {
        const auto masters = Of<protocol::MasterChanged>(peer);
        return masters.empty() ? std::int64_t{0} : masters.back().control;
    };
    Send(host, protocol::LeaveRoom{false});
    Send(guest, protocol::Call{npc, "Late", CallTarget::allBuffered, {}, false, 0, heard(guest)});
    Send(guest, protocol::LeaveRoom{true});
    Send(stayer, protocol::Call{crate, "Mend", CallTarget::allBuffered, {}, false, 0, heard(stayer)});
    const server::PeerId late = Connect("Lou");
    Send(late, protocol::JoinRoom{"yard", false, {}});
    std::map<std::string, std::int64_t> replayed;
    for (const auto& called : Of<protocol::Called>(late)) {
        EXPECT_TRUE(called.replay);
        replayed[called.method] = called.role;
    }
    EXPECT_EQ(replayed, (std::map<std::string, std::int64_t>{{"Die", master | controller},
                                                             {"Forge", 0},
                                                             {"Paint", owner | controller},
                                                             {"Lock", master},
                                                             {"Scratch", 0},
                                                             {"Late", master | controller},
                                                             {"Mend", master | controller}}));
}

TEST_F(RoomCacheTest, ACallIsMarkedByTheChangesOfControlThatItsSenderHadHeardOfWhenMakingIt) {
    // Bob's crate is taken over by Ann, the master, while a call that Bob made before he heard of it is on its
    // way (it waited for his network tick): it still counts as the owner's.
    using protocol::sender_role::controller;
    using protocol::sender_role::master;
    using protocol::sender_role::owner;
    const std::int64_t crate = kBob + 1;
    Make(bob_, crate);
    Send(ann_, protocol::TransferOwnership{crate, 1});
    const auto told = Of<protocol::OwnershipChanged>(bob_);
    ASSERT_EQ(told.size(), 1u);
    const std::int64_t heard = told[0].control;
    ClearAll();
    struct Case {
        const char* what;
        server::PeerId from;
        std::int64_t control;
        double later;  ///< seconds after the change that the call arrives
        std::int64_t role;
    } cases[] = {
        {"made before the change", bob_, heard - 1, 0.3, owner | controller},
        {"made after hearing of it", bob_, heard, 0.3, 0},
        {"by the one who made the change", ann_, heard - 1, 0.3, master | owner | controller},
        {"arriving long after the change", bob_, heard - 1, 3, 0},
    };
    double elapsed = 0;
    for (const Case& c : cases) {
        Advance(c.later - elapsed);
        elapsed = c.later;
        Send(c.from, protocol::Call{crate, c.what, CallTarget::all, {}, false, 0, c.control});
        const server::PeerId hearer = c.from == bob_ ? ann_ : bob_;
        const auto called = Of<protocol::Called>(hearer);
        ASSERT_EQ(called.size(), 1u) << c.what;
        EXPECT_EQ(called[0].role, c.role) << c.what;
    }

    // A sender knows the room at least as it was when it entered: going back further claims nothing. Bob's
    // lamp is taken over while he is away; back, he says that he has heard of no change at all.
    const std::int64_t lamp = kBob + 2;
    Make(bob_, lamp);
    Send(bob_, protocol::LeaveRoom{true});
    Send(ann_, protocol::TransferOwnership{lamp, 1});
    Send(bob_, protocol::JoinRoom{"camp", false, {}});
    ClearAll();
    Send(bob_, protocol::Call{lamp, "Dim", CallTarget::all, {}, false, 0, 0});
    const auto called = Of<protocol::Called>(ann_);
    ASSERT_EQ(called.size(), 1u);
    EXPECT_EQ(called[0].role, 0);
}

TEST_F(RoomCacheTest, ASupersedingCallReplacesOnlyItsSendersEarlierCopies) {
    Make(ann_, kAnn + 1);
    Call(ann_, kAnn + 1, "Aim", CallTarget::allBuffered, {1});
    Call(bob_, kAnn + 1, "Aim", CallTarget::allBuffered, {2});
    Call(ann_, kAnn + 1, "Fire", CallTarget::allBuffered);
    Call(ann_, kAnn + 1, "Aim", CallTarget::allBuffered, {3});
    Call(ann_, kAnn + 1, "Aim", CallTarget::othersBuffered, {4}, true);
    EXPECT_EQ(BufferedCalls("Cid"), (std::vector<std::string>{"10001:Aim:2", "10001:Fire:1", "10001:Aim:1"}));
    ClearAll();
    Call(ann_, kAnn + 1, "Fire", CallTarget::all, {}, true);  // not buffered: supersedes nothing
    EXPECT_EQ(BufferedCalls("Dee"), (std::vector<std::string>{"10001:Aim:2", "10001:Fire:1", "10001:Aim:1"}));
}

TEST_F(RoomCacheTest, ARoomKeepsNothingThatItCouldNotSendAgainEvenWithNobodyToRelayItTo) {
    const server::PeerId eve = Create("solo", "Eve");
    protocol::Instantiate object{.viewId = kAnn + 1, .templateName = "crate"};
    std::size_t size = (1 << 20) - 64;
    do object.data = {engine::NetBytes(size++)};
    while (protocol::Encode(object).size() < (1 << 20));  // just what a message may be; as Instantiated, more
    const std::uint64_t entries = core_.Counters().cacheEntries;
    Send(eve, object);
    EXPECT_EQ(core_.Counters().cacheEntries, entries);
    EXPECT_TRUE(outbox_.disconnected.empty());
}

TEST_F(RoomCacheTest, InstantiatesAreRefusedOutsideTheSendersBlockOrTwice) {
    Make(bob_, kAnn + 1);                     // Ann's block
    Make(bob_, 42);                           // a scene view's id
    Make(bob_, kBob + protocol::kViewBlock);  // one past Bob's block
    Make(bob_, kBob + 9, true);               // a room object, but Bob is not the master
    Make(bob_, kBob + 9);
    Make(bob_, kBob + 9);  // in use
    Make(ann_, kAnn + 3, true);
    const auto made = Of<protocol::Instantiated>(ann_);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].object.viewId, kBob + 9);
    EXPECT_EQ(made[0].owner, 2);
    const auto room = Of<protocol::Instantiated>(bob_);
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(room[0].owner, 0);  // the room's
    EXPECT_EQ(room[0].creator, 1);
    EXPECT_TRUE(Logged("instantiates view 10001 outside its block"));
    EXPECT_TRUE(Logged("instantiates view 20009 again"));
    EXPECT_TRUE(Logged("without being its master"));
    EXPECT_TRUE(outbox_.disconnected.empty());
}

TEST_F(RoomCacheTest, DestroyIsForTheControllerOrTheMaster) {
    const server::PeerId cid = Join("camp", "Cid");
    Make(bob_, kBob + 1);
    Make(bob_, kBob + 2);
    Make(ann_, kAnn + 1);
    Make(ann_, kAnn + 2, true);
    Make(ann_, kAnn + 3, true);
    Call(bob_, kBob + 1, "Paint", CallTarget::allBuffered);
    ClearAll();

    struct Case {
        server::PeerId from;
        std::int64_t viewId;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {cid, kBob + 1, false},   // Bob's, and Cid is neither Bob nor the master
        {bob_, kBob + 1, true},   // its owner
        {bob_, kBob + 1, false},  // a repeat: quietly nothing
        {ann_, kBob + 2, true},   // the master
        {cid, kAnn + 2, false},   // the room's: only the master controls it
        {ann_, kAnn + 2, true},   // the master
        {bob_, 55, false},        // a scene view, the room's
        {ann_, 55, true},         // the master
        {cid, kAnn + 77, false},  // never made: quietly nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewId);
        Send(c.from, protocol::Destroy{c.viewId});
        for (const server::PeerId peer : {ann_, bob_, cid}) {
            const auto destroyed = Of<protocol::Destroyed>(peer);
            ASSERT_EQ(destroyed.size(), c.allowed ? 1u : 0u);
            if (c.allowed) {
                EXPECT_EQ(destroyed[0].viewId, c.viewId);
            }
        }
    }
    EXPECT_TRUE(Logged("destroys view 20001 of player 2"));
    EXPECT_TRUE(Logged("destroys view 10002 of player 0"));
    EXPECT_FALSE(Logged("destroys view 10077"));  // at most a debug line

    // Once Ann, the master, leaves as inactive, her objects and the room's are the new master's (Bob) to remove,
    // not Cid's.
    Send(ann_, protocol::LeaveRoom{true});
    for (const std::int64_t viewId : {kAnn + 1, kAnn + 3}) {
        ClearAll();
        Send(cid, protocol::Destroy{viewId});
        EXPECT_TRUE(Of<protocol::Destroyed>(bob_).empty()) << viewId;
        Send(bob_, protocol::Destroy{viewId});
        EXPECT_EQ(Of<protocol::Destroyed>(cid).size(), 1u) << viewId;
    }
    const auto replay = LateJoin("Dee");
    EXPECT_EQ(replay.size(), 1u);  // nothing kept of what was destroyed, its calls included: ReplayDone alone
}

TEST_F(RoomCacheTest, OwnershipMovesAtTheControllersOrMastersWord) {
    const server::PeerId cid = Join("camp", "Cid");
    Make(bob_, kBob + 1);
    ClearAll();
    struct Case {
        server::PeerId from;
        std::int64_t viewId;
        std::int64_t newOwner;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {cid, kBob + 1, 3, false},                        // not its controller
        {bob_, kBob + 1, 3, true},                        // its owner gives it away
        {ann_, kBob + 1, 2, true},                        // the master takes it back for Bob
        {bob_, kBob + 1, 9, false},                       // nobody of that number
        {cid, 12, 3, false},                              // a scene view: the master controls it
        {ann_, 12, 3, true},         {cid, 12, 0, true},  // now Cid's
        {ann_, kBob + 50, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} to {}", c.viewId, c.newOwner));
        Send(c.from, protocol::TransferOwnership{c.viewId, c.newOwner});
        for (const server::PeerId peer : {ann_, bob_, cid}) {
            const auto changed = Of<protocol::OwnershipChanged>(peer);
            ASSERT_EQ(changed.size(), c.allowed ? 1u : 0u);
            if (c.allowed) {
                EXPECT_EQ(changed[0].owner, c.newOwner);
            }
        }
    }
    // With its owner away, the master drives the object, and so may pass it on.
    core_.OnDisconnect(bob_, now_);
    Send(cid, protocol::TransferOwnership{kBob + 1, 3});
    EXPECT_TRUE(Of<protocol::OwnershipChanged>(ann_).empty());
    Send(ann_, protocol::TransferOwnership{kBob + 1, 3});
    EXPECT_EQ(Of<protocol::OwnershipChanged>(cid).size(), 1u);
}

TEST_F(RoomCacheTest, LeavingForGoodTakesTheLeaversObjectsAndCallsOnlyWhenTheRoomSaysSo) {
    for (const bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup);
        const std::string room = cleanup ? "clean" : "coop";
        const server::PeerId ann = Create(room, "Ann", {.playerTtl = 0, .cleanupCacheOnLeave = cleanup});
        const server::PeerId bob = Connect("Bob");
        Send(bob, protocol::JoinRoom{room, false, {}});
        Make(bob, kBob + 1);
        Make(bob, kBob + 2);
        Make(ann, kAnn + 1);
        Send(bob, protocol::TransferOwnership{kBob + 2, 1});
        Call(bob, kAnn + 1, "Greet", CallTarget::allBuffered);
        Call(ann, kBob + 1, "Greet", CallTarget::allBuffered);
        ClearAll();

        Send(bob, protocol::LeaveRoom{false});
        std::vector<std::int64_t> destroyed;
        for (const auto& gone : Of<protocol::Destroyed>(ann)) destroyed.push_back(gone.viewId);
        EXPECT_EQ(destroyed, cleanup ? std::vector<std::int64_t>{kBob + 1} : std::vector<std::int64_t>{});

        const server::PeerId cid = Connect("Cid");
        Send(cid, protocol::JoinRoom{room, false, {}});
        std::vector<std::string> kept;
        for (const auto& message : Take(cid)) {
            if (const auto* made = std::get_if<protocol::Instantiated>(&message))
                kept.push_back(fmt::format("{} owned by {}", made->object.viewId, made->owner));
            if (const auto* called = std::get_if<protocol::Called>(&message))
                kept.push_back(fmt::format("call on {} by {}", called->viewId, called->sender));
        }
        if (cleanup) {
            EXPECT_EQ(kept, (std::vector<std::string>{"20002 owned by 1", "10001 owned by 1"}));
        } else {
            EXPECT_EQ(kept, (std::vector<std::string>{"20001 owned by 2", "20002 owned by 1", "10001 owned by 1",
                                                      "call on 10001 by 2", "call on 20001 by 1"}));
        }
        Send(ann, protocol::LeaveRoom{false});
        Send(cid, protocol::LeaveRoom{false});
    }
}

TEST_F(RoomCacheTest, StreamsGoToTheOthersOnTheStreamChannelWithTheSender) {
    const server::PeerId cid = Join("camp", "Cid");
    Make(bob_, kBob + 1);
    ClearAll();
    const engine::NetArray state{glm::vec2{1, 2}, 90.0};
    Send(bob_,
         protocol::Stream{
             {engine::NetArray{kBob + 1, state}, engine::NetArray{kBob + 7, state}, engine::NetArray{3, state}}},
         protocol::kStreamChannel);
    for (const server::PeerId peer : {ann_, cid}) {
        ASSERT_EQ(outbox_.sent[peer].size(), 1u);
        EXPECT_EQ(outbox_.sent[peer][0].channel, protocol::kStreamChannel);
        const auto streamed = Of<protocol::Streamed>(peer);
        ASSERT_EQ(streamed.size(), 1u);
        EXPECT_EQ(streamed[0].sender, 2);
        // The entry of a view that the room does not have is left out.
        EXPECT_EQ(streamed[0].entries,
                  (engine::NetArray{engine::NetArray{kBob + 1, state}, engine::NetArray{3, state}}));
    }
    EXPECT_TRUE(Take(bob_).empty());

    Send(bob_, protocol::Stream{{engine::NetArray{kBob + 1}}}, protocol::kStreamChannel);
    EXPECT_TRUE(Take(ann_).empty());
    EXPECT_TRUE(Logged("streams an entry that is not [view id, state]"));
    EXPECT_TRUE(outbox_.disconnected.empty());
}

TEST_F(RoomCacheTest, UnknownViewsAndCallsOutsideARoomAreDroppedWithAWarningAndTheConnectionStays) {
    const server::PeerId out = Connect("Out");
    std::vector<std::string> warnings;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::warning) warnings.emplace_back(line);
    });
    Call(bob_, kAnn + 5, "Hit", CallTarget::all);
    Call(out, 5, "Hit", CallTarget::all);
    Make(out, 3 * protocol::kViewBlock + 1);
    Send(out, protocol::SetProperties{0, {{"a", 1}}});
    Send(out, protocol::Stream{{engine::NetArray{5, 1}}}, protocol::kStreamChannel);
    engine::Log::RemoveListener(listener);

    EXPECT_TRUE(Take(ann_).empty());
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_TRUE(outbox_.disconnected.empty());
    Send(out, protocol::Ping{1});
    EXPECT_EQ(Of<protocol::Pong>(out).size(), 1u);
}

}  // namespace
