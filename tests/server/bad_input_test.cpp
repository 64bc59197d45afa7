/*
 * Feeds the server core packets and floods that an honest client would not send, and checks that
 * the sender pays for them while the others play on. A packet goes in through Send or straight
 * through OnReceive, and its effects are read back from the outbox, the log lines and the
 * counters. The core runs on the fixture's now_, which stands still unless a test moves it, so
 * budgets and time limits can be reached on purpose. A second fixture runs the same core with
 * small cache limits, so that a handful of messages reaches them.
 */
#include "room_server_core_fixture.h"

#include <chrono>

namespace {

using namespace server_testing;
using protocol::CallTarget;
using protocol::DisconnectCause;

using BadInputTest = CoreTest;

engine::NetBytes Encoded(const protocol::Message& message) { return protocol::Encode(message); }

// One past the start of block 7, far from view 5, which the other calls here use.
constexpr std::int64_t kNoSuchView = 7 * protocol::kViewBlock + 1;

// The room is made with playerTtl -1, and the end of each round counts on it: Bob must hear that
// the kicked player is inactive, not gone for good.
TEST_F(BadInputTest, AFaultyOrImpossiblePacketGetsItsSenderKickedAndOthersGoOn) {
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = -1});
    const server::PeerId bob = Join("camp", "Bob");
    const auto call = Encoded(protocol::Call{5, "Hit", CallTarget::all, {1, 2}, false});

    // Two bytes go from the end, so the kind at the front still reads and the log can name the
    // message as a Call.
    const engine::NetBytes truncated(call.begin(), call.end() - 2);
    engine::NetBytes trailing = call;
    trailing.push_back(0);
    // One kind byte, 40 rounds of two bytes and a closing zero make 82 bytes. That is far below
    // the size limit, so the depth has to be what refuses the packet.
    engine::NetBytes nested = {static_cast<std::uint8_t>(protocol::KindOf<protocol::Stream>())};
    for (int i = 0; i < 40; ++i)
        nested.insert(nested.end(), {static_cast<std::uint8_t>(engine::NetValue::Kind::array), 1});
    nested.push_back(0);
    engine::NetBytes oversized =
        Encoded(protocol::Call{5, "Hit", CallTarget::all, {engine::NetBytes((1 << 20) + 1)}, false});

    // The kick looks the same from outside in each case, so `logged` holds a piece of the log line
    // that tells which check refused the packet.
    struct Case {
        const char* what;
        engine::NetBytes bytes;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"truncated", truncated, "sent a faulty message: Call"},
        {"trailing bytes", trailing, "bytes after its end"},
        {"an unknown kind", {200, 1}, "an unknown kind of message"},
        {"nested too deep", nested, "nested deeper than"},
        {"larger than a message may be", oversized, "more than 1048576"},
        {"empty", {}, "the message ends too early"},
        {"a second hello", Encoded(protocol::Hello{protocol::kVersion, "104", "x", "x"}), "a second Hello"},
        {"a forged call with a sender", Encoded(protocol::Called{1, 5, "Hit", {}, false}), "which only a server sends"},
        {"a server's message", Encoded(protocol::Joined{}), "which only a server sends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const server::PeerId cid = Connect("Cid");
        Send(cid, protocol::JoinRoom{"camp", false, {}});
        // Drops what connecting and joining put out, so that the counts below hold only what this
        // packet caused.
        ClearAll();
        // The bytes go straight to the core, because Send takes a well-formed message and could
        // not carry them.
        core_.OnReceive(cid, c.bytes, protocol::kReliableChannel, now_);
        EXPECT_TRUE(Disconnected(cid, DisconnectCause::disconnectByServerLogic));
        const auto kicked = Of<protocol::Kicked>(cid);
        ASSERT_EQ(kicked.size(), 1u);
        EXPECT_EQ(kicked[0].cause, DisconnectCause::disconnectByServerLogic);
        EXPECT_TRUE(Logged(c.logged)) << lines_.back();
        EXPECT_TRUE(Logged("kick peer " + std::to_string(cid) + " Cid (id-Cid)"));
        EXPECT_TRUE(Of<protocol::Called>(ann).empty());  // nothing of it reached the room

        // A good call must still reach Ann, exactly once, which shows that the room outlived the
        // kick.
        Send(bob, protocol::Call{5, "Hit", CallTarget::others, {}, false});
        EXPECT_EQ(Of<protocol::Called>(ann).size(), 1u);
        const auto left = Of<protocol::PlayerLeft>(bob);  // the kicked one left, and may come back
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(left[0].inactive);
        Take(bob);
    }
}

TEST_F(BadInputTest, APeerMustBeginWithAHelloOfThisProtocolVersionInTime) {
    // Open leaves the Hello to the test, so the CreateRoom below is the first message of this
    // peer.
    const server::PeerId early = Open();
    Send(early, protocol::CreateRoom{"camp", {}, {}});
    EXPECT_TRUE(Disconnected(early, DisconnectCause::disconnectByServerLogic));
    EXPECT_TRUE(Logged("did not begin with a Hello"));

    const server::PeerId other = Open();
    // A Hello of another version may have another layout after its version; only the version is read.
    engine::NetWriter future;
    future.Unsigned(static_cast<std::uint64_t>(protocol::KindOf<protocol::Hello>()));
    future.Value(protocol::kVersion + 1);
    future.Value(engine::NetArray{"a layout of later days"});
    core_.OnReceive(other, future.Bytes(), protocol::kReliableChannel, now_);
    // A version mismatch is answered with Refused, which carries the server's own version, and is
    // counted. The peer kicked above for skipping its Hello does not count, so refusals stands at
    // 1.
    const auto refused = Of<protocol::Refused>(other);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].serverVersion, protocol::kVersion);
    EXPECT_NE(refused[0].reason.find("protocol version"), std::string::npos);
    EXPECT_TRUE(Disconnected(other, DisconnectCause::disconnectByServerLogic));
    EXPECT_EQ(core_.Counters().refusals, 1u);

    const server::PeerId silent = Open();
    const server::PeerId late = Open();
    // Both peers open at the same moment. One says Hello at 4.9 s and stays; at 5.1 s the silent
    // one is past the limit, which lies between the two.
    Advance(4.9);
    Send(late, protocol::Hello{protocol::kVersion, "104", "", "Late"});
    Advance(0.2);
    EXPECT_TRUE(Disconnected(silent, DisconnectCause::disconnectByServerLogic));
    EXPECT_FALSE(outbox_.disconnected.contains(late));
    EXPECT_TRUE(Logged("said no Hello in time"));

    const server::PeerId longName = Open();
    Send(longName, protocol::Hello{protocol::kVersion, "104", std::string(300, 'u'), "Long"});
    EXPECT_TRUE(Disconnected(longName, DisconnectCause::disconnectByServerLogic));
    // Five peers were opened and four of them disconnected, the last for its 300-byte user id; the
    // late one remains.
    EXPECT_EQ(core_.Counters().peers, 1u);
}

TEST_F(BadInputTest, AFloodGetsItsSenderKickedWhileStreamsAtAGameRatePass) {
    const server::PeerId ann = Create("camp", "Ann");
    const server::PeerId bob = Join("camp", "Bob");
    const server::PeerId other = Create("elsewhere", "Cid");
    const server::PeerId dee = Join("elsewhere", "Dee");

    // Ten seconds of streams twenty times a second, and calls five times a second: within every budget.
    for (int tick = 0; tick < 200; ++tick) {
        // 200 ticks of 0.05 s make the ten seconds, in which budgets can refill. Every fourth tick
        // adds a call, 50 in all.
        now_ += 0.05;
        Send(bob, protocol::Stream{{engine::NetArray{5, engine::NetArray{glm::vec2{1, 1}, 0.5, 1}}}},
             protocol::kStreamChannel);
        if (tick % 4 == 0) Send(bob, protocol::Call{5, "Step", CallTarget::others, {tick}, false});
    }
    EXPECT_TRUE(outbox_.disconnected.empty());
    EXPECT_EQ(Of<protocol::Streamed>(ann).size(), 200u);

    // now_ stands still during this loop, so no time passes to refill a budget: at most 600 of the
    // 700 calls may get through.
    for (int i = 0; i < 700; ++i) Send(bob, protocol::Call{5, "Spam", CallTarget::others, {}, false});
    EXPECT_TRUE(Disconnected(bob, DisconnectCause::disconnectByOperationLimit));
    EXPECT_EQ(Of<protocol::Kicked>(bob).at(0).cause, DisconnectCause::disconnectByOperationLimit);
    EXPECT_LE(Of<protocol::Called>(ann).size(), 600u);

    // Bytes count too: a few large calls in a row go past the byte budget sooner than the count.
    const engine::NetArray icon{engine::NetBytes(900 * 1024)};
    // Each call carries 921600 bytes, less than the 1048576 a message may have, so none is faulty
    // by itself. Six of them come to about 5.5 million bytes with no time between.
    for (int i = 0; i < 6; ++i) Send(ann, protocol::Call{5, "Icon", CallTarget::others, icon, false});
    EXPECT_TRUE(Disconnected(ann, DisconnectCause::disconnectByOperationLimit));

    Send(other, protocol::Call{5, "Hit", CallTarget::others, {}, false});
    EXPECT_EQ(Of<protocol::Called>(dee).size(), 1u);
}

TEST_F(BadInputTest, NamesFromClientsCannotPoseAsLogLinesOfTheirOwn) {
    const std::string forged = "\n[info] kick peer 1 Ann (id-Ann): \x1b[2J\r";
    const server::PeerId eve = Open();
    Send(eve, protocol::Hello{protocol::kVersion, "104" + forged, "eve" + forged, "Eve" + forged});
    Send(eve, protocol::CreateRoom{"camp" + forged, {}, {}});
    Send(eve, protocol::Call{kNoSuchView, "Hit" + forged, CallTarget::all, {}, false});
    Send(eve, protocol::LeaveRoom{false});
    Send(eve, protocol::Hello{protocol::kVersion, "104", "", "Eve"});  // a second one: kicked

    // The loop below would pass on an empty log, so enough lines must be there first.
    ASSERT_GE(lines_.size(), 5u);
    for (const std::string& line : lines_) EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    // The newline, the escape and the carriage return each become one '?', and the printable text
    // around them stays, so the forged line ends up inside the join line.
    EXPECT_TRUE(Logged("join Eve?[info] kick peer 1 Ann (id-Ann): ?[2J? (eve?"));
}

TEST_F(BadInputTest, SmallPropertyChangesStayCheapInARoomThatHoldsManyProperties) {
    const server::PeerId ann = Create("camp", "Ann");
    engine::NetDict many;
    for (int i = 0; i < 60000; ++i) many[fmt::format("k{}", i)] = i;
    for (const std::int64_t actor : {0, 1}) {
        now_ += 1;  // within the byte budget
        Send(ann, protocol::SetProperties{actor, many});
    }
    ClearAll();
    const std::uint64_t kept = core_.Counters().cacheBytes;
    // What the room holds is counted by what changes, not by going over all of it again.
    const auto start = std::chrono::steady_clock::now();
    // The loop writes "tick" in turn to actor 0 and actor 1, both of which hold 60000 entries. The
    // limit is in real time, 5 ms a change on average, while now_ moves only to stay within the
    // budgets.
    for (int i = 0; i < 100; ++i) {
        now_ += 0.01;
        Send(ann, protocol::SetProperties{i % 2, {{"tick", i}}});
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(Of<protocol::PropertiesChanged>(ann).size(), 100u);
    Send(ann, protocol::SetProperties{0, {{"tick", nullptr}}});
    // Null removes "tick" again, and k7 is set to the 7 it already holds. Adding, replacing and
    // removing must therefore cancel out to the byte.
    Send(ann, protocol::SetProperties{1, {{"tick", nullptr}, {"k7", 7}}});
    EXPECT_EQ(core_.Counters().cacheBytes, kept);
    EXPECT_TRUE(outbox_.disconnected.empty());
}

class CacheBoundsTest : public CoreTest {
protected:
    // Static, because it is called for the base class's constructor argument, before this object's
    // own part exists.
    static server::ServerLimits Small() {
        server::ServerLimits limits;
        limits.roomCacheEntries = 5;
        limits.roomCacheBytes = 4000;
        limits.totalCacheBytes = 6000;
        return limits;
    }
    CacheBoundsTest() : CoreTest(Small()) {}
};

TEST_F(CacheBoundsTest, EndlessBufferingGetsItsSenderKickedAndTheCallIsNotKept) {
    const server::PeerId ann = Create("camp", "Ann", {.playerTtl = -1});
    const server::PeerId bob = Join("camp", "Bob");
    for (int i = 0; i < 5; ++i) Send(bob, protocol::Call{5, "Add", CallTarget::allBuffered, {i}, false});
    EXPECT_TRUE(outbox_.disconnected.empty());
    // The five calls before this one fill roomCacheEntries. The sixth is neither kept nor passed
    // on: the cache stays at 5 entries and Ann has 5 calls.
    Send(bob, protocol::Call{5, "Add", CallTarget::allBuffered, {5}, false});
    EXPECT_TRUE(Disconnected(bob, DisconnectCause::disconnectByOperationLimit));
    EXPECT_EQ(core_.Counters().cacheEntries, 5u);
    EXPECT_EQ(Of<protocol::Called>(ann).size(), 5u);

    // Bytes are bounded too: in the room, and across rooms.
    const server::PeerId cid = Create("big", "Cid");
    // The payload alone is as large as roomCacheBytes, so whatever is counted beside it goes past
    // the limit.
    Send(cid, protocol::Call{5, "Add", CallTarget::allBuffered, {engine::NetBytes(4000)}, false});
    EXPECT_TRUE(Disconnected(cid, DisconnectCause::disconnectByOperationLimit));
    EXPECT_TRUE(Logged("would keep more than 4000 bytes"));

    const server::PeerId dee = Create("one", "Dee");
    Send(dee, protocol::SetProperties{0, {{"blob", engine::NetBytes(2800)}}});
    const server::PeerId eve = Create("two", "Eve");
    // One blob of 2800 fits a room's 4000. Two make 5600, and what else is counted, such as the
    // five calls kept for "camp", takes the total past 6000, so the later sender is the one
    // kicked.
    Send(eve, protocol::SetProperties{0, {{"blob", engine::NetBytes(2800)}}});
    EXPECT_FALSE(outbox_.disconnected.contains(dee));
    EXPECT_TRUE(Disconnected(eve, DisconnectCause::disconnectByOperationLimit));
    EXPECT_LE(core_.Counters().cacheBytes, 6000u);
}

}  // namespace
