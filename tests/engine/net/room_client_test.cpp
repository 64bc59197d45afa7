/*
 * Exercises RoomClient in three settings: with nobody listening, against a RawPeer that sends what
 * the test scripts, and against a RoomServer running in the same process. Each Turn of the fixture
 * advances an invented clock, services the registered clients, pumps the raw peers and sleeps
 * briefly so that packets can cross loopback. A client's reports land in its Recorder as short
 * lines, which the tests compare or wait for. The time given to Service is the tests' own, so a
 * time out of many seconds passes in moments. What is registered in clients_, peers_ and pumps_ is
 * not owned there and must outlive the turns that use it.
 */
#include "engine/net/room_client.h"

#include "engine/net/raw_peer.h"
#include "engine/net/udp_cable.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "server/room_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;
using protocol::DisconnectCause;
using testing::ElementsAre;
using testing_support::RawPeer;
using testing_support::UdpCable;

// Joins the keys with commas in the dictionary's own order, so that a change of hp and kit reads
// "hp,kit". An empty dictionary gives an empty string.
std::string Keys(const NetDict& dict) {
    std::string keys;
    for (const auto& [key, value] : dict) keys += (keys.empty() ? "" : ",") + key;
    return keys;
}

/// Writes down every report as a short line, in the order they came.
struct Recorder final : RoomClientListener {
    std::vector<std::string> lines;
    std::vector<protocol::Called> calls;
    std::vector<protocol::Streamed> streams;
    /// The nick name of each reported player, read after `then` has acted on the report.
    std::vector<std::string> players;
    /// Runs after each line is written down, for listeners that act on a report.
    std::function<void(const std::string&)> then;

    // The line is stored before `then` runs, so a listener that holds dispatch or disconnects from
    // inside it finds its own line already written down.
    void Add(std::string line) {
        lines.push_back(std::move(line));
        if (then) then(lines.back());
    }
    // Compares whole lines, so "gone 3" does not match "gone 3 inactive". It also finds lines from
    // long ago: clear `lines` first when an earlier report of the same text must not count.
    bool Saw(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    void OnConnected() override { Add("connected"); }
    void OnConnectedToMaster() override { Add("ready"); }
    void OnDisconnected(DisconnectCause cause) override {
        // Causes are written as their numbers, so the tests below expect, for example,
        // "disconnected 4" for DisconnectCause::exception.
        Add("disconnected " + std::to_string(static_cast<int>(cause)));
    }
    void OnCreatedRoom() override { Add("created"); }
    void OnJoinedRoom() override { Add("joined"); }
    void OnReplayDone() override { Add("replay done"); }
    void OnCreateRoomFailed(std::int16_t code, const std::string&) override {
        Add("create failed " + std::to_string(code));
    }
    void OnJoinRoomFailed(std::int16_t code, const std::string&) override {
        Add("join failed " + std::to_string(code));
    }
    void OnJoinRandomFailed(std::int16_t code, const std::string&) override {
        Add("random failed " + std::to_string(code));
    }
    void OnLeftRoom() override { Add("left room"); }
    void OnPlayerEnteredRoom(const NetPlayer& player) override {
        Add("entered " + std::to_string(player.number) + " " + player.nickName);
        // Reading the name after Add means that the player must outlive whatever `then` did, a
        // disconnect included. Moving this line above Add would take the point out of the test
        // that disconnects inside a report.
        players.push_back(player.nickName);
    }
    void OnPlayerLeftRoom(const NetPlayer& player) override {
        // The suffix tells a player whose place is kept from one who is gone for good; several
        // tests rest on that difference.
        Add("gone " + std::to_string(player.number) + (player.inactive ? " inactive" : ""));
        players.push_back(player.nickName);
    }
    void OnMasterClientSwitched(const NetPlayer& player) override {
        Add("master " + std::to_string(player.number));
        players.push_back(player.nickName);
    }
    void OnPlayerPropertiesUpdate(const NetPlayer& player, const NetDict& changed) override {
        Add("player " + std::to_string(player.number) + " set " + Keys(changed));
        players.push_back(player.nickName);
    }
    void OnRoomPropertiesUpdate(const NetDict& changed) override { Add("room set " + Keys(changed)); }
    void OnInstantiated(const protocol::Instantiated& made) override {
        // Only the view id and the replay mark are kept, so tests can tell an object made now from
        // one that is told to a late joiner.
        Add("made " + std::to_string(made.object.viewId) + (made.replay ? " replay" : ""));
    }
    void OnDestroyed(std::int64_t viewId) override { Add("destroyed " + std::to_string(viewId)); }
    void OnOwnershipChanged(std::int64_t viewId, int owner) override {
        Add("owner " + std::to_string(viewId) + " " + std::to_string(owner));
    }
    void OnCalled(const protocol::Called& call) override {
        Add("called " + call.method + " by " + std::to_string(call.sender) + (call.replay ? " replay" : ""));
        calls.push_back(call);
    }
    void OnStreamed(const protocol::Streamed& streamed) override {
        Add("streamed by " + std::to_string(streamed.sender));
        streams.push_back(streamed);
    }
};

// The recorder is declared before the room because the room is built with a reference to it.
// Destruction runs the other way round, so the recorder is still there while the room is being
// taken down.
struct Client {
    Recorder recorder;
    RoomClient room{recorder};
    const std::vector<std::string>& Lines() const { return recorder.lines; }
};

/// Drives clients and raw peers together: each turn moves the clients' clock on a little and lets real time
/// pass for the packets. Warnings are kept so that tests can see why a connection ended.
class NetTest : public ::testing::Test {
protected:
    NetTest() {
        // A line at error level fails the running test, whatever else it checks; warnings are only
        // collected, for WarnedOf. The callback captures this fixture, which is why the destructor
        // has to remove it.
        listener_ = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::warning) warnings_.emplace_back(line);
            if (level == LogLevel::error) ADD_FAILURE() << "error line: " << line;
        });
    }
    ~NetTest() override { Log::RemoveListener(listener_); }

    // Clients are serviced before the peers and pumps, so an answer that a peer or pump sends in
    // this turn reaches a client in a later one. A turn moves the clock on by 0.01 but sleeps at
    // least a millisecond, so test time runs at most about ten times as fast as real time, or a
    // hundred times with step_ at 0.1.
    void Turn() {
        now_ += step_;
        for (Client* client : clients_) client->room.Service(now_);
        for (RawPeer* peer : peers_) peer->Pump();
        for (auto& pump : pumps_) pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    /// Turns until the condition holds; false when real seconds ran out first.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 10) {
        // The deadline is on the steady clock and not on now_, so a test that raises step_ does
        // not shorten its own patience.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // The condition is tested before the first turn, so something that already holds costs no
        // turn and leaves now_ as it was.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Turn();
        }
        return true;
    }
    // The condition never holds, so this always runs its full time and the false result means
    // nothing. It gives messages that should not come a chance to show up before a test checks
    // that none did.
    void RunFor(double realSeconds) {
        RunUntil([] { return false; }, realSeconds);
    }
    bool WarnedOf(const std::string& part) const {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    double now_ = 100;
    // Tests that need a long stretch of the clients' time raise this: at 0.1, thirty seconds pass
    // in about 300 turns.
    double step_ = 0.01;
    std::vector<Client*> clients_;
    std::vector<RawPeer*> peers_;
    std::vector<std::function<void()>> pumps_;
    std::vector<std::string> warnings_;

private:
    int listener_ = 0;
};

// ---- without a server ------------------------------------------------------------------------------------

TEST(ServerAddressTest, ParsesHostAndPortAndRefusesWhatIsNone) {
    // The table holds the edges of each rule: ports 1 and 65535 pass while 0 and 65536 do not,
    // spaces around the text are ignored while one inside the host is refused, and a missing port
    // means the default while a colon with nothing after it is refused.
    struct Case {
        std::string text;
        std::optional<std::pair<std::string, int>> address;
    };
    const std::vector<Case> cases = {
        {"example.org", std::pair{"example.org", protocol::kDefaultPort}},
        {"127.0.0.1:9000", std::pair{"127.0.0.1", 9000}},
        {" localhost:1 ", std::pair{"localhost", 1}},
        {"host:65535", std::pair{"host", 65535}},
        {"", std::nullopt},
        {":7104", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:12x", std::nullopt},
        {"host:-1", std::nullopt},
        {"a b:7104", std::nullopt},
        {"host:1:2", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ServerAddress::Parse(c.text);
        // Once both sides agree on whether there is an address, the check after this one also
        // guards the reads of c.address.
        ASSERT_EQ(parsed.has_value(), c.address.has_value()) << '"' << c.text << '"';
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, c.address->first) << c.text;
        EXPECT_EQ(parsed->port, c.address->second) << c.text;
        // What ToString writes must parse back into the same text, for hosts given with a port and
        // without one.
        EXPECT_EQ(ServerAddress::Parse(parsed->ToString())->ToString(), parsed->ToString());
    }
    EXPECT_EQ((ServerAddress{"10.1.2.3", 7}.ToString()), "10.1.2.3:7");
}

class NoServerTest : public NetTest {};

TEST_F(NoServerTest, ConnectingToNothingEndsWithinTheTimeOutOfTheCallersClock) {
    std::uint16_t port = 0;
    {
        auto taken = RawPeer::Listen();  // a port that was free a moment ago, and that nobody answers on now
        port = taken->Port();
    }
    Client client;
    ConnectSettings settings;
    settings.server = {"127.0.0.1", port};
    // The time out counts from the first Service after Connect. That call comes at 10, so with 4
    // seconds the client must still be waiting at 13.9 and give up at exactly 14. Turn is not used
    // here, so the fixture's clock plays no part.
    settings.timeoutSeconds = 4;
    ASSERT_TRUE(client.room.Connect(settings));
    EXPECT_FALSE(client.room.Connect(settings));  // one connection at a time
    // The state changes inside Connect, before any Service has run.
    EXPECT_EQ(client.room.GetState(), RoomClient::State::connecting);
    client.room.Service(10);
    client.room.Service(13.9);
    EXPECT_TRUE(client.Lines().empty());
    EXPECT_FALSE(client.room.IsConnected());
    client.room.Service(14);
    EXPECT_THAT(client.Lines(), ElementsAre("disconnected 1"));
    EXPECT_EQ(client.room.GetState(), RoomClient::State::disconnected);
    EXPECT_TRUE(client.room.Connect(settings));  // and it may try again
}

TEST_F(NoServerTest, AnAddressThatIsNoneEndsTheConnectionAtOnce) {
    // Three ways of being no address: a host with a space, an empty host and port 0. Connect still
    // returns true for them; the ending is reported by the next Service, so a listener hears of it
    // the same way as of any other failed connection.
    for (const ServerAddress& address :
         {ServerAddress{"no host", 7104}, ServerAddress{"", 7104}, ServerAddress{"127.0.0.1", 0}}) {
        Client client;
        ConnectSettings settings;
        settings.server = address;
        ASSERT_TRUE(client.room.Connect(settings));
        client.room.Service(0);
        EXPECT_THAT(client.Lines(), ElementsAre("disconnected 3")) << address.ToString();
        EXPECT_FALSE(client.room.IsConnected());
    }
}

TEST_F(NoServerTest, OperationsOutsideAConnectionAreRefused) {
    Client client;
    EXPECT_FALSE(client.room.CreateRoom("r", {}));
    EXPECT_FALSE(client.room.JoinRoom("r"));
    EXPECT_FALSE(client.room.JoinRandomRoom());
    EXPECT_FALSE(client.room.LeaveRoom());
    EXPECT_FALSE(client.room.SendCall({}));
    EXPECT_FALSE(client.room.SetRoomProperties({{"a", 1}}));
    // 0 is the answer for "no id", since ids belong to a player's block and there is no player
    // yet.
    EXPECT_EQ(client.room.AllocateViewId(), 0);
    EXPECT_EQ(client.room.CurrentRoom(), nullptr);
    EXPECT_EQ(client.room.LocalPlayer(), nullptr);
    client.room.Disconnect();  // nothing to end: nothing reported
    client.room.Service(0);
    EXPECT_TRUE(client.Lines().empty());
}

// ---- against a server that says what the test tells it --------------------------------------------------

class ScriptedServerTest : public NetTest {
protected:
    // server_ and client_ are made by their member initialisers before this body runs, so their
    // addresses can be registered here.
    ScriptedServerTest() {
        clients_.push_back(&client_);
        peers_.push_back(server_.get());
    }
    // Ending through NewServer closes the link while both ends still exist, and leaves the client
    // disconnected before the members are destroyed.
    ~ScriptedServerTest() override { NewServer(); }

    /// Ends the client's connection, lets the server hear it, and puts a fresh server in its place.
    void NewServer() {
        // This has to be read before Disconnect, which changes the state at once. Only a linked
        // server can hear the goodbye; without the check, each call on an idle client would wait
        // two seconds for nothing.
        const bool linked = client_.room.IsConnected() || client_.room.GetState() == RoomClient::State::connecting;
        client_.room.Disconnect();
        if (linked) RunUntil([&] { return server_->Disconnected(); }, 2);
        // Replacing the pointer destroys the old peer, so peers_ must be renewed before the next
        // turn, or Turn would pump a peer that no longer exists.
        server_ = RawPeer::Listen();
        peers_ = {server_.get()};
        // Only the lines are cleared. Recorded calls, streams and player names run on from one
        // server to the next, so tests that use them after this look at the last entry.
        client_.recorder.lines.clear();
    }

    ConnectSettings Settings() const {
        ConnectSettings settings;
        // The port is that of the current server, so settings made before a NewServer do not lead
        // to the new one.
        settings.server = {"127.0.0.1", server_->Port()};
        settings.nickName = "Ann";
        return settings;
    }
    template <class M>
    std::size_t CountReceived() const {
        return static_cast<std::size_t>(std::count_if(server_->Received().begin(), server_->Received().end(),
                                                      [](const auto& m) { return std::holds_alternative<M>(m); }));
    }
    template <class M>
    const M* Await() {
        // Waits for one more message of the kind than there was at the call, so one that had
        // already arrived does not satisfy it. Call it before any turn that could bring the
        // message. The result points into the peer's list and holds only until further messages
        // arrive; when nothing comes in time the test fails and the result is an older message or
        // null.
        const std::size_t before = CountReceived<M>();
        EXPECT_TRUE(RunUntil([&] { return CountReceived<M>() > before; })) << "nothing of the kind came";
        return server_->Last<M>();
    }
    // Plays the whole handshake. The Welcome gives the client back the user id from its own Hello,
    // and the function returns once the client counts itself ready for room operations.
    void Connected(ConnectSettings settings) {
        ASSERT_TRUE(client_.room.Connect(settings));
        ASSERT_TRUE(Await<protocol::Hello>());
        server_->Send(protocol::Welcome{server_->Last<protocol::Hello>()->userId, 0});
        ASSERT_TRUE(RunUntil([&] { return client_.room.IsConnectedAndReady(); }));
    }
    void Connected() { Connected(Settings()); }
    /// A room in which the client is player 1 and master, with player 2 (Bob) in it too.
    protocol::Joined Room(protocol::RoomOptions options = {}) const {
        protocol::Joined joined;
        joined.name = "den";
        joined.options = std::move(options);
        joined.players = {{1, "u1", "Ann", {}, false}, {2, "u2", "Bob", {{"hp", 3}}, false}};
        joined.localNumber = 1;
        joined.masterNumber = 1;
        joined.created = true;
        // View ids are handed out in blocks of 10000 by player number, so player 1 starts at
        // 10001. A number from another block would make the client end the connection.
        joined.nextViewId = 10001;
        return joined;
    }
    // Plays a room's creation from both sides. The Joined has to follow a request, since a room
    // that was not asked for ends the connection, and ReplayDone closes the join. Note that the
    // client stops being ready as soon as it has asked.
    void InRoom(protocol::Joined joined) {
        Connected();
        ASSERT_TRUE(client_.room.CreateRoom(joined.name, joined.options));
        EXPECT_FALSE(client_.room.IsConnectedAndReady());
        ASSERT_TRUE(Await<protocol::CreateRoom>());
        server_->Send(joined);
        server_->Send(protocol::ReplayDone{});
        ASSERT_TRUE(RunUntil([&] { return client_.recorder.Saw("replay done"); }));
    }
    void InRoom() { InRoom(Room()); }
    // Waits for the report and then checks that the room went with the connection. The lines must
    // not already hold an ending with this cause, or the wait is over at once.
    void Ends(DisconnectCause cause) {
        const std::string line = "disconnected " + std::to_string(static_cast<int>(cause));
        EXPECT_TRUE(RunUntil([&] { return client_.recorder.Saw(line); }, 5)) << "no " << line;
        EXPECT_FALSE(client_.room.IsConnected());
        EXPECT_EQ(client_.room.CurrentRoom(), nullptr);
    }

    std::unique_ptr<RawPeer> server_ = RawPeer::Listen();
    Client client_;
};

TEST_F(ScriptedServerTest, SaysHelloFirstAndReportsTheWelcomeThenPingsOnTheCallersClock) {
    ASSERT_TRUE(client_.room.Connect(Settings()));
    const auto* hello = Await<protocol::Hello>();
    ASSERT_TRUE(hello);
    // Looks at the front of the list, because nothing at all may go out ahead of the Hello.
    EXPECT_TRUE(std::holds_alternative<protocol::Hello>(server_->Received().front()));
    EXPECT_EQ(hello->protocolVersion, protocol::kVersion);
    EXPECT_EQ(hello->gameVersion, "104");
    EXPECT_EQ(hello->nickName, "Ann");
    // Settings() gives no user id, so the client has to make one. It is copied because `hello`
    // points into the server's list, which moves as it grows.
    const std::string madeId = hello->userId;
    EXPECT_FALSE(madeId.empty());
    EXPECT_TRUE(client_.room.IsConnected());
    EXPECT_FALSE(client_.room.IsConnectedAndReady());

    server_->Send(protocol::Welcome{madeId, 5});
    ASSERT_TRUE(RunUntil([&] { return client_.room.IsConnectedAndReady(); }));
    EXPECT_THAT(client_.Lines(), ElementsAre("connected", "ready"));
    EXPECT_EQ(client_.room.GetState(), RoomClient::State::connected);
    EXPECT_EQ(client_.room.Settings().userId, madeId);

    // The first ping goes at once; the round trip is measured on a real clock, whatever the caller's does.
    const auto* ping = Await<protocol::Ping>();
    ASSERT_TRUE(ping);
    // No turn runs during the sleep, so the caller's clock stands still. A round trip of at least
    // 40 can then only have been measured in real milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    server_->Send(protocol::Pong{ping->clientTime, 0});
    ASSERT_TRUE(RunUntil([&] { return client_.room.Ping() > 0; }));
    EXPECT_GE(client_.room.Ping(), 40);
    EXPECT_LT(client_.room.Ping(), 5000);

    // Then one a second of the caller's clock; while the server answers, the connection stays however long.
    const std::size_t pings = CountReceived<protocol::Ping>();
    std::size_t answered = pings;
    step_ = 0.1;
    // Sends one answer for each new ping. Without the comparison it would send another pong on
    // every turn, all for the same ping.
    pumps_.push_back([&] {
        if (CountReceived<protocol::Ping>() == answered) return;
        answered = CountReceived<protocol::Ping>();
        server_->Send(protocol::Pong{server_->Last<protocol::Ping>()->clientTime, 0});
    });
    const double start = now_;
    ASSERT_TRUE(RunUntil([&] { return now_ - start >= 30; }));
    // Thirty seconds at one ping a second give 30; the margin of 2 covers a ping that falls just
    // outside either end of the stretch.
    EXPECT_NEAR(static_cast<double>(CountReceived<protocol::Ping>() - pings), 30, 2);
    EXPECT_TRUE(client_.room.IsConnectedAndReady());

    // A later connection of the same client gives the same made user id, so that it can rejoin.
    pumps_.clear();
    NewServer();
    ASSERT_TRUE(client_.room.Connect(Settings()));
    ASSERT_TRUE(Await<protocol::Hello>());
    EXPECT_EQ(server_->Last<protocol::Hello>()->userId, madeId);
}

TEST_F(ScriptedServerTest, SilenceFromTheServerIsATimeOutOnTheCallersClock) {
    ConnectSettings settings = Settings();
    settings.timeoutSeconds = 10;
    Connected(settings);
    // The Welcome was handled in the turn at this time, so the ten seconds count from here: the
    // connection stands at 9.9 and is over at 10.
    const double heard = now_;
    // The server's host is gone without a goodbye, so the client can learn of it only by its own
    // clock. Service is called directly from here on, to hit the two times exactly.
    server_->Silence();
    peers_.clear();
    client_.room.Service(heard + 9.9);
    EXPECT_TRUE(client_.room.IsConnected());
    client_.room.Service(heard + 10);
    EXPECT_EQ(client_.Lines().back(), "disconnected 6");
    EXPECT_FALSE(client_.room.IsConnected());
}

TEST_F(ScriptedServerTest, DisconnectIsAtOnceAndStillSendsWhatWasQueued) {
    InRoom();
    // No Service runs between this call and the disconnect, so both messages are still on their
    // way out when the connection is ended.
    ASSERT_TRUE(client_.room.SendCall({10001, "Wave", protocol::CallTarget::all, {1}, false}));
    ASSERT_TRUE(client_.room.LeaveRoom(true));
    client_.room.Disconnect();
    EXPECT_FALSE(client_.room.IsConnected());
    EXPECT_FALSE(client_.room.InRoom());
    EXPECT_EQ(client_.room.CurrentRoom(), nullptr);
    // The state changes inside Disconnect but the report does not come from there: it waits for a
    // later Service. Listeners are thus not called from inside their own call.
    EXPECT_FALSE(client_.recorder.Saw("disconnected 15"));
    ASSERT_TRUE(RunUntil([&] { return server_->Disconnected(); }));
    // The server is given the same number that the client reports to its listener.
    EXPECT_EQ(server_->DisconnectData(), 15u);
    EXPECT_EQ(client_.Lines().back(), "disconnected 15");
    EXPECT_EQ(CountReceived<protocol::Call>(), 1u);
    ASSERT_TRUE(server_->Last<protocol::LeaveRoom>());
    EXPECT_TRUE(server_->Last<protocol::LeaveRoom>()->becomeInactive);
    // The leave must be the last message the server got, behind the call: what was queued keeps
    // its order.
    EXPECT_TRUE(std::holds_alternative<protocol::LeaveRoom>(server_->Received().back()));
}

// Each case starts with a fresh server and a client in a room. The ending takes the server as a
// parameter because the object is replaced every round.
TEST_F(ScriptedServerTest, EachEndingThatTheServerGivesIsReportedWithItsCause) {
    struct Case {
        std::string name;
        std::function<void(RawPeer&)> end;
        DisconnectCause cause;
    };
    const std::vector<Case> cases = {
        {"refused",
         [](RawPeer& s) {
             s.Send(protocol::Refused{7, "speaks version 7"});
         },
         DisconnectCause::disconnectByServerLogic},
        {"kicked for a flood",
         [](RawPeer& s) {
             s.Send(protocol::Kicked{DisconnectCause::disconnectByOperationLimit, "flood"});
         },
         DisconnectCause::disconnectByOperationLimit},
        {"kicked with a cause of no meaning",
         [](RawPeer& s) {
             // 99 names no cause. The client must map it to a known one and not pass the bare
             // number on to listeners.
             s.Send(protocol::Kicked{static_cast<DisconnectCause>(99), "?"});
         },
         DisconnectCause::disconnectByServerReasonUnknown},
        {"ended with a cause", [](RawPeer& s) { s.Disconnect(7); }, DisconnectCause::disconnectByServerLogic},
        {"ended without one", [](RawPeer& s) { s.Disconnect(0); }, DisconnectCause::clientTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewServer();
        InRoom();
        c.end(*server_);
        Ends(c.cause);
        // A connection that the server ended is reported as a disconnect alone; "left room"
        // belongs to a leave that the client asked for.
        EXPECT_FALSE(client_.recorder.Saw("left room"));
    }
    // The cause has no room for the server's words, so the reason text is looked for in the log.
    EXPECT_TRUE(WarnedOf("speaks version 7"));
}

// Every case must end in the same two ways: the listener hears of an exception, and the server is
// told 4. The flag says whether the client is in a room when the message comes, because some
// messages are wrong only at that moment.
TEST_F(ScriptedServerTest, WhatASoundServerNeverSendsEndsTheConnectionAsAFault) {
    const NetBytes joined = protocol::Encode(Room());
    struct Case {
        std::string name;
        bool inRoom;
        std::function<void(RawPeer&)> send;
    };
    const std::vector<Case> cases = {
        {"bytes of nothing", true,
         [](RawPeer& s) {
             s.SendBytes({0xff, 0xff, 0xff, 0x7f, 0x01});
         }},
        {"a cut message", true,
         [&](RawPeer& s) { s.SendBytes(NetBytes(joined.begin(), joined.begin() + joined.size() / 2)); }},
        {"an empty packet", true, [](RawPeer& s) { s.SendBytes({}); }},
        {"a message that clients send", true, [](RawPeer& s) { s.Send(protocol::Hello{}); }},
        {"a room not asked for", true, [&](RawPeer& s) { s.Send(Room()); }},
        {"a room without this client", false,
         [&](RawPeer& s) {
             auto room = Room();
             // The room lists players 1 and 2, so number 5 is nobody in it.
             room.localNumber = 5;
             s.Send(room);
         }},
        {"a room with a player twice", false,
         [&](RawPeer& s) {
             auto room = Room();
             // Bob gets Ann's number, so the list now holds 1 twice.
             room.players[1].number = 1;
             s.Send(room);
         }},
        {"view ids of another block", false,
         [&](RawPeer& s) {
             auto room = Room();
             // 20001 is the first id of player 2's block, while this client is player 1.
             room.nextViewId = 20001;
             s.Send(room);
         }},
        {"a player outside a room", false,
         [](RawPeer& s) {
             s.Send(protocol::PlayerJoined{{3, "u3", "Cy", {}, false}, false});
         }},
        {"a call outside a room", false,
         [](RawPeer& s) {
             s.Send(protocol::Called{2, 10001, "Wave", {}, false});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewServer();
        if (c.inRoom) {
            InRoom();
        } else {
            Connected();
            // These cases need a request under way; otherwise the client would end the connection
            // because the room was not asked for, and what is wrong inside the room would go
            // untested. They are chosen by the start of their names, so a new case about a room's
            // contents has to begin the same way.
            if (c.name.starts_with("a room") || c.name.starts_with("view")) client_.room.CreateRoom("den", {});
        }
        c.send(*server_);
        Ends(DisconnectCause::exception);
        ASSERT_TRUE(RunUntil([&] { return server_->Disconnected(); }));
        EXPECT_EQ(server_->DisconnectData(), 4u);
    }
    EXPECT_TRUE(WarnedOf("the connection ends"));
}

TEST_F(ScriptedServerTest, AnythingButAWelcomeFirstIsAFault) {
    ASSERT_TRUE(client_.room.Connect(Settings()));
    ASSERT_TRUE(Await<protocol::Hello>());
    // A message that decodes well, but in the wrong place: the client has not been welcomed yet.
    server_->Send(protocol::PlayerJoined{{3, "u3", "Cy", {}, false}, false});
    Ends(DisconnectCause::exception);
    // "connected" is reported for the link alone, before any Welcome, while "ready" never comes.
    EXPECT_THAT(client_.Lines(), ElementsAre("connected", "disconnected 4"));
}

TEST_F(ScriptedServerTest, EveryInputOfTheDecodersCorpusIsTakenOrEndsTheConnection) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GREYFEN_DECODE_CORPUS_DIR)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const NetBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that left the client in its room lets the next one use the same connection. A new
        // server and room are set up only after one that ended the connection or took the client
        // out.
        if (!client_.room.InRoom()) {
            NewServer();
            InRoom();
        }
        client_.recorder.lines.clear();
        server_->SendBytes(bytes);
        // A marker sent behind the input. The reliable channel keeps order, so once the marker's
        // call is reported the input has been dealt with. The other ways out of the wait are an
        // ended connection and a client that the input took out of its room.
        server_->Send(protocol::Called{2, 1, "Marker", {}, false});
        ASSERT_TRUE(RunUntil([&] {
            return client_.recorder.Saw("called Marker by 2") || !client_.room.IsConnected() ||
                   client_.room.GetState() == RoomClient::State::connected;
        }));
        const auto decoded = protocol::Decode(bytes);
        // Input that does not decode must end the connection. Input that decodes may go either
        // way, depending on whether it makes sense at this point.
        if (!decoded.message) {
            EXPECT_EQ(client_.Lines().back(), "disconnected 4");
        }
    }
    // An empty directory would otherwise let the test pass without having tried anything.
    EXPECT_GT(files, 0u);
}

TEST_F(ScriptedServerTest, AServerThatPilesUpRoomStateEndsTheConnection) {
    const NetValue bulk = NetArray(60000);  // little to send, much to keep
    // Sends one message and waits until the client has counted it, so that the loops below can see
    // after each one whether the client is still in the room.
    const auto paced = [&](const protocol::Message& message) {
        const auto before = client_.room.GetCounters().messagesReceived;
        server_->Send(message);
        return RunUntil([&] { return client_.room.GetCounters().messagesReceived > before; });
    };
    struct Case {
        std::string name;
        std::function<protocol::Message(int)> change;  // the i-th one, kept beside those before it
    };
    const std::vector<Case> cases = {
        {"room properties",
         [&](int i) {
             // A new key each time, so the values add up. With one key each would replace the one
             // before, as in the loop further down.
             return protocol::PropertiesChanged{0, {{"k" + std::to_string(i), bulk}}, 1};
         }},
        {"a player's properties",
         [&](int i) {
             return protocol::PropertiesChanged{2, {{"k" + std::to_string(i), bulk}}, 2};
         }},
        {"players",
         [&](int i) {
             // Numbers start at 3 because 1 and 2 are already in the room.
             return protocol::PlayerJoined{{3 + i, "u", "Cy", {{"k", bulk}}, false}, false};
         }},
    };
    // What replaces or removes state frees its share.
    InRoom();
    // Fifty bulky values pass through here, two a round, but at most two are kept at a time. The
    // cases below end within 40 values that are all kept, so this loop would fail if replaced
    // properties or departed players still counted.
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(paced(protocol::PropertiesChanged{0, {{"k", bulk}}, 1}));
        ASSERT_TRUE(paced(protocol::PlayerJoined{{3, "u3", "Cy", {{"k", bulk}}, false}, false}));
        ASSERT_TRUE(paced(protocol::PlayerLeft{3, false}));
    }
    ASSERT_TRUE(client_.room.InRoom());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewServer();
        InRoom();
        // Stops as soon as the client is out of the room. The limit must be reached within 40
        // messages, otherwise Ends waits in vain and the test fails.
        for (int i = 0; i < 40 && client_.room.InRoom(); ++i) ASSERT_TRUE(paced(c.change(i)));
        Ends(DisconnectCause::exception);
    }
    EXPECT_TRUE(WarnedOf("a room larger than this client keeps"));
}

TEST_F(ScriptedServerTest, AServerThatFloodsAHeldClientEndsTheConnection) {
    InRoom();
    // Held messages are stored until dispatch is on again, so a server could fill the client's
    // memory while it holds.
    client_.room.SetDispatching(false);
    const auto before = client_.room.GetCounters().messagesReceived;
    for (int i = 0; i < 40; ++i) server_->Send(protocol::Called{2, 10001, "Flood", {NetArray(60000)}, false});
    // Waits for either outcome, the end or all 40 received, so that a client without a limit fails
    // at the next check and not by a long wait.
    ASSERT_TRUE(RunUntil(
        [&] { return server_->Disconnected() || client_.room.GetCounters().messagesReceived >= before + 40; }));
    ASSERT_TRUE(RunUntil([&] { return server_->Disconnected(); }, 1));
    EXPECT_EQ(server_->DisconnectData(), 4u);
    // The server has already been told, but the report to the listener is held back like any
    // message and comes once dispatch is on.
    client_.room.SetDispatching(true);
    Ends(DisconnectCause::exception);
    // The calls stored before the limit may still be reported; all 40 of them would mean that
    // nothing was cut off.
    EXPECT_LT(client_.recorder.calls.size(), 40u);
}

// The kind in the server's answer does not settle the report alone. A rejoin shares its kind with
// a plain join, and a random join that may create a room shares its kind with a plain random join,
// yet its refusal for a taken name is reported as a failed creation.
TEST_F(ScriptedServerTest, RefusedOperationsReachTheReportOfTheirKind) {
    struct Case {
        std::function<bool(RoomClient&)> ask;
        std::int64_t kind;
        std::int16_t code;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[](RoomClient& c) { return c.CreateRoom("den", {}); }, protocol::KindOf<protocol::CreateRoom>(),
         protocol::code::gameIdAlreadyExists, "create failed 32766"},
        {[](RoomClient& c) { return c.JoinRoom("den"); }, protocol::KindOf<protocol::JoinRoom>(),
         protocol::code::gameDoesNotExist, "join failed 32758"},
        {[](RoomClient& c) { return c.RejoinRoom("den"); }, protocol::KindOf<protocol::JoinRoom>(),
         protocol::code::joinFailedWithRejoinerNotFound, "join failed 32748"},
        {[](RoomClient& c) {
             return c.JoinRandomOrCreateRoom({{"mode", "coop"}}, 4, "den", {});
         },
         protocol::KindOf<protocol::JoinRandomRoom>(), protocol::code::gameIdAlreadyExists, "create failed 32766"},
        {[](RoomClient& c) {
             return c.JoinRandomRoom({{"mode", "coop"}}, 4);
         },
         protocol::KindOf<protocol::JoinRandomRoom>(), protocol::code::noRandomMatchFound, "random failed 32760"},
    };
    Connected();
    for (const Case& c : cases) {
        client_.recorder.lines.clear();
        ASSERT_TRUE(c.ask(client_.room));
        EXPECT_EQ(client_.room.GetState(), RoomClient::State::joining);
        EXPECT_FALSE(c.ask(client_.room));  // one operation at a time
        server_->Send(protocol::OperationFailed{c.kind, c.code, "no"});
        ASSERT_TRUE(RunUntil([&] { return !client_.Lines().empty(); }));
        // One refusal gives exactly one line, and the client is then ready for the next operation
        // without connecting again.
        EXPECT_THAT(client_.Lines(), ElementsAre(c.line));
        EXPECT_TRUE(client_.room.IsConnectedAndReady());
    }
    const auto* random = server_->Last<protocol::JoinRandomRoom>();
    ASSERT_TRUE(random);
    EXPECT_EQ(random->expectedMaxPlayers, 4);
    EXPECT_EQ(random->expectedProperties, (NetDict{{"mode", "coop"}}));
    // The last JoinRoom the server saw is the one sent by RejoinRoom, so the flag must be set.
    EXPECT_TRUE(server_->Last<protocol::JoinRoom>()->rejoin);
}

TEST_F(ScriptedServerTest, KeepsTheRoomAsTheServerTellsIt) {
    InRoom();
    EXPECT_THAT(client_.Lines(), ElementsAre("connected", "ready", "created", "joined", "replay done"));
    EXPECT_TRUE(client_.room.InRoom());
    EXPECT_TRUE(client_.room.IsMasterClient());
    EXPECT_EQ(client_.room.LocalPlayer()->number, 1);
    EXPECT_TRUE(client_.room.LocalPlayer()->isLocal);
    ASSERT_EQ(client_.room.PlayerListOthers().size(), 1u);
    EXPECT_EQ(client_.room.PlayerListOthers()[0]->nickName, "Bob");

    Scene scene("Net", nullptr);
    SceneObject& bobsHero = scene.CreateObject("Bob's hero");
    // A test's own object hung on Bob's record shows later whether the client kept that record or
    // built a new one.
    client_.room.FindPlayer(2)->tagObject = bobsHero;

    client_.recorder.lines.clear();
    // Dee, number 4, enters before Cy, number 3, so that the order of reports differs from the
    // order of numbers.
    server_->Send(protocol::PlayerJoined{{4, "u4", "Dee", {}, false}, false});
    server_->Send(protocol::PlayerJoined{{3, "u3", "Cy", {}, false}, false});
    // A null value removes its key: hp goes and kit comes, and the report names both as changed.
    server_->Send(protocol::PropertiesChanged{2, {{"hp", nullptr}, {"kit", "axe"}}, 2});
    server_->Send(protocol::PropertiesChanged{0, {{"@scene", "Yard"}}, 1});
    server_->Send(protocol::PlayerLeft{2, true});
    server_->Send(protocol::PlayerLeft{3, false});
    server_->Send(protocol::PlayerJoined{{2, "u2", "Bob", {{"back", true}}, false}, true});
    server_->Send(protocol::MasterChanged{4});
    // The change of master was sent last, so its report means that the seven messages before it
    // have been handled.
    ASSERT_TRUE(RunUntil([&] { return client_.recorder.Saw("master 4"); }));
    EXPECT_THAT(client_.Lines(), ElementsAre("entered 4 Dee", "entered 3 Cy", "player 2 set hp,kit", "room set @scene",
                                             "gone 2 inactive", "gone 3", "entered 2 Bob", "master 4"));

    const NetRoom& room = *client_.room.CurrentRoom();
    std::vector<int> numbers;
    for (const NetPlayer& player : room.players) numbers.push_back(player.number);
    // Sorted by number, although 4 came first and 2 left and came back in between; 3 left for good
    // and is not listed.
    EXPECT_THAT(numbers, ElementsAre(1, 2, 4));
    EXPECT_EQ(room.properties, (NetDict{{"@scene", "Yard"}}));
    const NetPlayer& bob = *client_.room.FindPlayer(2);
    EXPECT_FALSE(bob.inactive);
    // Coming back brings a full set of properties that replaces the old one, so the kit set
    // earlier is gone.
    EXPECT_EQ(bob.properties, (NetDict{{"back", true}}));
    EXPECT_EQ(bob.tagObject.Get(), &bobsHero);  // kept through changes, going inactive and coming back
    EXPECT_FALSE(client_.room.IsMasterClient());
    EXPECT_EQ(client_.room.MasterClient()->nickName, "Dee");

    // Unknown players are dropped with a warning; the connection stays.
    server_->Send(protocol::PlayerLeft{9, false});
    server_->Send(protocol::MasterChanged{9});
    server_->Send(protocol::ReplayDone{});
    // ReplayDone serves as a marker here: when it is reported, the two messages about the unknown
    // player 9 have been passed over.
    ASSERT_TRUE(RunUntil([&] { return client_.Lines().back() == "replay done"; }));
    EXPECT_TRUE(client_.room.InRoom());
    EXPECT_EQ(client_.room.CurrentRoom()->masterNumber, 4);
}

TEST_F(ScriptedServerTest, OwnPropertiesTravelWithTheJoinAndComeBackWithoutPublishingToAll) {
    // Set before any connection exists, the properties are kept by the client until a join. The
    // null in the second call takes hp out again, so the join carries the kit alone.
    EXPECT_TRUE(client_.room.SetLocalPlayerProperties({{"kit", "axe"}, {"hp", 3}}));
    EXPECT_TRUE(client_.room.SetLocalPlayerProperties({{"hp", nullptr}}));
    protocol::RoomOptions options;
    // Without publishing to all, the changer gets no echo from the server. The report below must
    // come from the client itself; this scripted server sends none.
    options.publishPropertiesToAll = false;
    InRoom(Room(options));
    EXPECT_EQ(server_->Last<protocol::CreateRoom>()->playerProperties, (NetDict{{"kit", "axe"}}));

    client_.recorder.lines.clear();
    ASSERT_TRUE(client_.room.SetLocalPlayerProperties({{"hp", 5}}));
    ASSERT_TRUE(RunUntil([&] { return !client_.Lines().empty(); }));
    EXPECT_THAT(client_.Lines(), ElementsAre("player 1 set hp"));
    EXPECT_EQ(client_.room.LocalPlayer()->properties.at("hp"), NetValue(5));
    ASSERT_TRUE(RunUntil([&] { return server_->Last<protocol::SetProperties>() != nullptr; }));
    // Own properties are addressed by the player's number, here 1; 0 stands for the room in these
    // messages.
    EXPECT_EQ(server_->Last<protocol::SetProperties>()->actor, 1);
    EXPECT_EQ(server_->Last<protocol::SetProperties>()->properties, (NetDict{{"hp", 5}}));
}

TEST_F(ScriptedServerTest, OwnPropertiesSetWhileAJoinIsUnderWayAreRefusedRatherThanLost) {
    Connected();
    ASSERT_TRUE(client_.room.CreateRoom("den", {}));
    ASSERT_TRUE(Await<protocol::CreateRoom>());
    // The join has gone with the properties as they were; the server would never hear of this change.
    EXPECT_FALSE(client_.room.SetLocalPlayerProperties({{"kit", "axe"}}));
    server_->Send(protocol::OperationFailed{protocol::KindOf<protocol::CreateRoom>(), protocol::code::gameFull, "no"});
    ASSERT_TRUE(RunUntil([&] { return client_.recorder.Saw("create failed 32765"); }));
    // With the join refused, changes are taken again. The next join carries hp alone, which shows
    // that the kit refused before was not quietly kept.
    EXPECT_TRUE(client_.room.SetLocalPlayerProperties({{"hp", 3}}));
    ASSERT_TRUE(client_.room.JoinRoom("den"));
    ASSERT_TRUE(Await<protocol::JoinRoom>());
    EXPECT_EQ(server_->Last<protocol::JoinRoom>()->playerProperties, (NetDict{{"hp", 3}}));
}

TEST_F(ScriptedServerTest, ViewIdsGoOnFromTheJoinAndSkipThoseInUse) {
    auto joined = Room();
    // Five ids into the block, as if this player had used the first four in an earlier stay.
    joined.nextViewId = 10005;
    InRoom(joined);
    EXPECT_EQ(client_.room.AllocateViewId(), 10005);
    protocol::Instantiated replayed;
    replayed.creator = 1;
    // 10006 is the id that would come next after 10005. With an object already living under it,
    // the client has to pass on to 10007.
    replayed.object.viewId = 10006;
    replayed.owner = 1;
    replayed.replay = true;
    server_->Send(replayed);
    ASSERT_TRUE(RunUntil([&] { return client_.recorder.Saw("made 10006 replay"); }));
    EXPECT_EQ(client_.room.AllocateViewId(), 10007);
    server_->Send(protocol::Destroyed{10006});
    ASSERT_TRUE(RunUntil([&] { return client_.recorder.Saw("destroyed 10006"); }));
    std::int64_t last = 0;
    // 10008 to 19999 are 9992 ids, so the last one handed out is the end of the block.
    for (int i = 0; i < 9992; ++i) last = client_.room.AllocateViewId();
    EXPECT_EQ(last, 19999);
    // After 19999 comes 10001, not 10000: the block's own multiple is not given out.
    EXPECT_EQ(client_.room.AllocateViewId(), 10001);  // round the block to its start
    EXPECT_EQ(client_.room.AllocateViewId(), 10002);
}

TEST_F(ScriptedServerTest, HeldMessagesWaitInOrderAndChangeNothingUntilDispatched) {
    InRoom();
    client_.recorder.lines.clear();
    client_.room.SetDispatching(false);
    EXPECT_FALSE(client_.room.Dispatching());
    const auto before = client_.room.GetCounters().messagesReceived;
    server_->Send(protocol::PlayerJoined{{3, "u3", "Cy", {}, false}, false});
    server_->Send(protocol::PropertiesChanged{0, {{"@scene", "Yard"}}, 1});
    server_->Send(protocol::Called{3, 10001, "Wave", {}, false});
    server_->Send(protocol::MasterChanged{3});
    server_->Send(protocol::Called{3, 10001, "Bow", {}, false});
    server_->Send(protocol::Kicked{DisconnectCause::disconnectByOperationLimit, "flood"});
    // The counter moves when a message arrives, not when it is dispatched, so it can tell that all
    // six are here while the client still shows the old room.
    ASSERT_TRUE(RunUntil([&] { return client_.room.GetCounters().messagesReceived >= before + 6; }));
    RunFor(0.1);
    EXPECT_TRUE(client_.Lines().empty());
    EXPECT_EQ(client_.room.FindPlayer(3), nullptr);
    EXPECT_TRUE(client_.room.CurrentRoom()->properties.empty());
    EXPECT_TRUE(client_.room.IsMasterClient());
    EXPECT_TRUE(client_.room.InRoom());

    // A listener may hold again in the middle: the rest waits from there.
    client_.recorder.then = [&](const std::string& line) {
        if (line == "room set @scene") client_.room.SetDispatching(false);
    };
    client_.room.SetDispatching(true);
    Turn();
    EXPECT_THAT(client_.Lines(), ElementsAre("entered 3 Cy", "room set @scene"));
    EXPECT_TRUE(client_.room.IsMasterClient());
    // Taken off before going on, so that the listener does not act on the remaining reports.
    client_.recorder.then = nullptr;
    client_.room.SetDispatching(true);
    Turn();
    // Held messages keep their places across two stops, and the kick waits its turn as well: the
    // calls sent ahead of it are reported before the connection ends.
    EXPECT_THAT(client_.Lines(), ElementsAre("entered 3 Cy", "room set @scene", "called Wave by 3", "master 3",
                                             "called Bow by 3", "disconnected 16"));
    EXPECT_FALSE(client_.room.IsConnected());
}

TEST_F(ScriptedServerTest, AListenerThatDisconnectsInsideAReportMayStillReadItsPlayer) {
    struct Case {
        std::string line;
        protocol::Message message;
        std::string nickName;
    };
    const std::vector<Case> cases = {
        {"entered 3 Cy", protocol::PlayerJoined{{3, "u3", "Cy", {}, false}, false}, "Cy"},
        {"gone 2 inactive", protocol::PlayerLeft{2, true}, "Bob"},
        {"master 2", protocol::MasterChanged{2}, "Bob"},
        {"player 2 set kit", protocol::PropertiesChanged{2, {{"kit", "axe"}}, 2}, "Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NewServer();
        InRoom();
        // The disconnect drops the whole room while the client is still inside the report about
        // one of its players. The four cases are the reports that hand a player to the listener.
        client_.recorder.then = [&](const std::string& line) {
            if (line == c.line) client_.room.Disconnect();
        };
        server_->Send(c.message);
        ASSERT_TRUE(RunUntil([&] { return client_.recorder.Saw("disconnected 15"); }));
        // The callback refers to this round's case, so it must be gone before the next round or
        // the fixture's teardown can add a line.
        client_.recorder.then = nullptr;
        // The recorder read this name after the disconnect had taken the room away. Names pile up
        // over the rounds, so only the last one counts.
        EXPECT_EQ(client_.recorder.players.back(), c.nickName);
        EXPECT_EQ(client_.room.CurrentRoom(), nullptr);
    }
}

// ---- against a real server in this process ---------------------------------------------------------------

class LiveServerTest : public NetTest {
protected:
    LiveServerTest() {
        server::RoomServerOptions options;
        // Port 0 leaves the choice to the system; the port really taken comes back from
        // StartInBackground.
        options.port = 0;
        options.httpPort = 0;
        server_ = std::make_unique<server::RoomServer>(options);
        const auto started = server_->StartInBackground();
        EXPECT_TRUE(started) << started.error;
        port_ = started.ports.udp;
        // dee_ is left out: a test that uses her has to add her itself, or no turn will service
        // her.
        clients_ = {&ann_, &bob_, &cy_};
    }
    ~LiveServerTest() override {
        pumps_.clear();  // they may point at what the test body had
        peers_.clear();
        // The clients say goodbye first, and a few turns carry that out before the server is
        // stopped and its thread joined. Every pointer left in clients_ must still be alive here,
        // so a test that adds a client of its own has to take it off again.
        for (Client* client : clients_) client->room.Disconnect();
        RunUntil([] { return false; }, 0.05);
        server_->Stop();
        server_->Join();
    }

    ConnectSettings Settings(const std::string& nick) const {
        ConnectSettings settings;
        settings.server = {"127.0.0.1", port_};
        settings.nickName = nick;
        // The user id follows from the nick name, so connecting twice under one name is the same
        // user to the server, which is what coming back into a kept place needs.
        settings.userId = "id-" + nick;
        return settings;
    }
    void Ready(Client& client, ConnectSettings settings) {
        ASSERT_TRUE(client.room.Connect(settings));
        ASSERT_TRUE(RunUntil([&] { return client.room.IsConnectedAndReady(); })) << settings.nickName;
    }
    void Ready(Client& client, const std::string& nick) { Ready(client, Settings(nick)); }
    // Looks through all lines since the last clear and is satisfied by an old one. A line that
    // never comes fails the test but lets it go on.
    void Await(Client& client, const std::string& line) {
        EXPECT_TRUE(RunUntil([&] { return client.recorder.Saw(line); }, 5)) << "no \"" << line << "\"";
    }
    // Returns after "replay done" and not after "joined", since only then is the entry into the
    // room complete.
    void Create(Client& client, const std::string& nick, const std::string& room, protocol::RoomOptions options = {}) {
        Ready(client, nick);
        ASSERT_TRUE(client.room.CreateRoom(room, options));
        Await(client, "replay done");
        ASSERT_TRUE(client.room.InRoom());
    }
    void Join(Client& client, const std::string& nick, const std::string& room) {
        if (!client.room.IsConnectedAndReady()) Ready(client, nick);
        // Cleared after connecting, so that what follows starts at "joined" and an old "replay
        // done" cannot end the wait early.
        client.recorder.lines.clear();
        ASSERT_TRUE(client.room.JoinRoom(room));
        Await(client, "replay done");
        ASSERT_TRUE(client.room.InRoom());
    }
    /// Ann's room "den", with Bob in it.
    void Den(protocol::RoomOptions options = {}) {
        Create(ann_, "Ann", "den", std::move(options));
        Join(bob_, "Bob", "den");
        // Bob being in the room does not mean that Ann knows it yet; both sides must agree before
        // a test counts messages.
        Await(ann_, "entered 2 Bob");
    }
    /// An object of Bob's, once Ann has it too; its view id.
    std::int64_t BobMakes() {
        protocol::Instantiate object;
        object.viewId = bob_.room.AllocateViewId();
        EXPECT_TRUE(bob_.room.SendInstantiate(object));
        Await(ann_, "made " + std::to_string(object.viewId));
        return object.viewId;
    }
    // Built on PlayerList, which leaves out players who are inactive, although FindPlayer still
    // finds them.
    std::vector<std::string> Numbered(const RoomClient& client) const {
        std::vector<std::string> players;
        for (const NetPlayer* player : client.PlayerList())
            players.push_back(std::to_string(player->number) + " " + player->nickName);
        return players;
    }

    std::unique_ptr<server::RoomServer> server_;
    std::uint16_t port_ = 0;
    Client ann_, bob_, cy_, dee_;
};

TEST_F(LiveServerTest, TwoClientsMeetInARoomShareItsPropertiesAndTheMasterPassesOn) {
    protocol::RoomOptions options;
    options.maxPlayers = 4;
    options.customProperties = {{"mode", "coop"}};
    Create(ann_, "Ann", "den", options);
    EXPECT_THAT(ann_.Lines(), ElementsAre("connected", "ready", "created", "joined", "replay done"));
    EXPECT_TRUE(ann_.room.IsMasterClient());
    Join(bob_, "Bob", "den");
    EXPECT_THAT(bob_.Lines(), ElementsAre("joined", "replay done"));
    Await(ann_, "entered 2 Bob");
    EXPECT_THAT(Numbered(ann_.room), ElementsAre("1 Ann", "2 Bob"));
    EXPECT_THAT(Numbered(bob_.room), ElementsAre("1 Ann", "2 Bob"));
    EXPECT_EQ(bob_.room.LocalPlayer()->number, 2);
    EXPECT_EQ(bob_.room.MasterClient()->nickName, "Ann");
    EXPECT_FALSE(bob_.room.IsMasterClient());
    EXPECT_EQ(bob_.room.CurrentRoom()->options.maxPlayers, 4);
    EXPECT_EQ(bob_.room.CurrentRoom()->options.customProperties, options.customProperties);

    ASSERT_TRUE(ann_.room.SetRoomProperties({{"@scene", "Yard"}}));
    ASSERT_TRUE(bob_.room.SetLocalPlayerProperties({{"kit", "axe"}}));
    Await(bob_, "room set @scene");
    Await(ann_, "player 2 set kit");
    Await(bob_, "player 2 set kit");  // published to all, the changer too
    EXPECT_EQ(bob_.room.CurrentRoom()->properties.at("@scene"), NetValue("Yard"));
    EXPECT_EQ(ann_.room.FindPlayer(2)->properties.at("kit"), NetValue("axe"));
    ASSERT_TRUE(bob_.room.SetLocalPlayerProperties({{"kit", nullptr}}));
    // "player 2 set kit" is already among Ann's lines from the first change, so waiting for that
    // line would end at once. The properties themselves are watched instead.
    ASSERT_TRUE(RunUntil([&] { return ann_.room.FindPlayer(2)->properties.empty(); }));

    ASSERT_TRUE(ann_.room.LeaveRoom(false));
    Await(ann_, "left room");
    // After a leave the client reports itself ready again without a new connection.
    EXPECT_EQ(ann_.Lines().back(), "ready");
    EXPECT_TRUE(ann_.room.IsConnectedAndReady());
    Await(bob_, "master 2");
    EXPECT_TRUE(bob_.room.IsMasterClient());
    EXPECT_TRUE(bob_.recorder.Saw("gone 1"));
    EXPECT_THAT(Numbered(bob_.room), ElementsAre("2 Bob"));
}

TEST_F(LiveServerTest, RefusedJoinsGiveTheirCodes) {
    protocol::RoomOptions one;
    // Ann alone fills the room, so a plain join is refused with 32765 for a full room, whereas a
    // rejoin gets 32748, because Bob has no place there to come back to.
    one.maxPlayers = 1;
    Create(ann_, "Ann", "den", one);
    Ready(bob_, "Bob");
    struct Case {
        std::function<bool()> ask;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[&] { return bob_.room.JoinRoom("nowhere"); }, "join failed 32758"},
        {[&] { return bob_.room.CreateRoom("den", {}); }, "create failed 32766"},
        {[&] { return bob_.room.JoinRoom("den"); }, "join failed 32765"},
        {[&] { return bob_.room.RejoinRoom("den"); }, "join failed 32748"},
    };
    for (const Case& c : cases) {
        bob_.recorder.lines.clear();
        ASSERT_TRUE(c.ask());
        ASSERT_TRUE(RunUntil([&] { return !bob_.Lines().empty(); }));
        EXPECT_THAT(bob_.Lines(), ElementsAre(c.line));
        EXPECT_TRUE(bob_.room.IsConnectedAndReady());
    }
}

TEST_F(LiveServerTest, ARandomJoinFindsTheOldestRoomThatFitsItsSizeAndProperties) {
    protocol::RoomOptions pvp;
    pvp.maxPlayers = 2;
    pvp.customProperties = {{"mode", "pvp"}};
    protocol::RoomOptions coop;
    coop.maxPlayers = 4;
    coop.customProperties = {{"mode", "coop"}, {"map", "fen"}};
    // The order of creation matters: "small" is the older room, so it is the one found when
    // nothing is asked for.
    Create(ann_, "Ann", "small", pvp);
    Create(cy_, "Cy", "big", coop);
    Ready(bob_, "Bob");
    struct Case {
        NetDict expected;
        int maxPlayers;
        std::string room;  // empty: none fits
    };
    // A size given must match exactly and 0 accepts any: coop with 2 finds nothing although a coop
    // room for 4 is open. Every property asked for must match too, so coop with the map "moor"
    // fails on the map.
    const std::vector<Case> cases = {
        {{{"mode", "coop"}}, 2, ""},    {{{"mode", "solo"}}, 0, ""},  {{{"mode", "coop"}, {"map", "moor"}}, 0, ""},
        {{{"mode", "coop"}}, 4, "big"}, {{{"map", "fen"}}, 0, "big"}, {{}, 0, "small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        bob_.recorder.lines.clear();
        ASSERT_TRUE(bob_.room.JoinRandomRoom(c.expected, c.maxPlayers));
        ASSERT_TRUE(RunUntil([&] { return !bob_.Lines().empty(); }));
        if (c.room.empty()) {
            EXPECT_THAT(bob_.Lines(), ElementsAre("random failed 32760"));
            continue;
        }
        Await(bob_, "replay done");
        EXPECT_EQ(bob_.room.CurrentRoom()->name, c.room);
        // Bob leaves again so that the next case searches the same two rooms with one player in
        // each.
        ASSERT_TRUE(bob_.room.LeaveRoom(false));
        Await(bob_, "left room");
    }

    // Rooms of another game version are not there at all.
    ConnectSettings other = Settings("Dee");
    other.gameVersion = "105";
    clients_.push_back(&dee_);
    Ready(dee_, other);
    ASSERT_TRUE(dee_.room.JoinRandomRoom());
    Await(dee_, "random failed 32760");
    // The room exists and its name is right, yet the answer is that there is no such room, not
    // that the version differs.
    ASSERT_TRUE(dee_.room.JoinRoom("big"));
    Await(dee_, "join failed 32758");
}

TEST_F(LiveServerTest, AnInactivePlayerComesBackAsItsOwnNumber) {
    protocol::RoomOptions options;
    options.playerTtl = -1;
    options.cleanupCacheOnLeave = false;
    Den(options);
    Join(cy_, "Cy", "den");
    Await(ann_, "entered 3 Cy");

    // Leaving as inactive keeps the place.
    ASSERT_TRUE(bob_.room.LeaveRoom(true));
    Await(bob_, "left room");
    Await(ann_, "gone 2 inactive");
    ASSERT_TRUE(ann_.room.FindPlayer(2));
    EXPECT_TRUE(ann_.room.FindPlayer(2)->inactive);
    // An inactive player is hidden from the list but still found by number, which is how a game
    // can keep what belongs to him.
    EXPECT_THAT(Numbered(ann_.room), ElementsAre("1 Ann", "3 Cy"));
    bob_.recorder.lines.clear();
    ASSERT_TRUE(bob_.room.RejoinRoom("den"));
    Await(bob_, "replay done");
    EXPECT_EQ(bob_.room.LocalPlayer()->number, 2);
    Await(ann_, "entered 2 Bob");
    EXPECT_FALSE(ann_.room.FindPlayer(2)->inactive);

    // So does a lost connection; a plain join by the same user takes the place back.
    bob_.room.Disconnect();
    Await(ann_, "gone 2 inactive");
    // "entered 2 Bob" is there from his first return, so the lines must be cleared before waiting
    // for the second.
    ann_.recorder.lines.clear();
    Join(bob_, "Bob", "den");
    EXPECT_EQ(bob_.room.LocalPlayer()->number, 2);
    Await(ann_, "entered 2 Bob");

    // A leave for good that was queued just before a disconnect still reaches the server.
    ann_.recorder.lines.clear();
    ASSERT_TRUE(cy_.room.LeaveRoom(false));
    cy_.room.Disconnect();
    Await(ann_, "gone 3");
    // The disconnect right after the leave must not overtake it: if it did, Cy would be kept as
    // inactive instead of being gone.
    EXPECT_FALSE(ann_.recorder.Saw("gone 3 inactive"));
    EXPECT_EQ(ann_.room.FindPlayer(3), nullptr);
}

TEST_F(LiveServerTest, ALeaveJustBeforeTheEndReachesTheOthersAtOnceEvenWhenTheClientGoesToo) {
    protocol::RoomOptions options;
    options.playerTtl = -1;
    Den(options);
    // Held by pointer so that this client can be destroyed in the middle of the test.
    auto dee = std::make_unique<Client>();
    clients_.push_back(dee.get());
    Join(*dee, "Dee", "den");
    Await(ann_, "entered 3 Dee");

    ann_.recorder.lines.clear();
    ASSERT_TRUE(bob_.room.LeaveRoom(true));
    bob_.room.Disconnect();
    ASSERT_TRUE(dee->room.LeaveRoom(true));
    dee->room.Disconnect();
    // Taken off the list before the client is destroyed; the next turn would otherwise service an
    // object that is gone.
    clients_.pop_back();
    const auto start = std::chrono::steady_clock::now();
    dee.reset();
    // Destroying a client may not wait long for the server's answer. Nobody services Dee after
    // this, so her leave has to be on its way by now.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // Well within the time that the server gives a silent peer.
    ASSERT_TRUE(
        RunUntil([&] { return ann_.recorder.Saw("gone 2 inactive") && ann_.recorder.Saw("gone 3 inactive"); }, 1));
    EXPECT_TRUE(ann_.room.FindPlayer(2)->inactive);
    EXPECT_TRUE(ann_.room.FindPlayer(3)->inactive);
}

TEST_F(LiveServerTest, CallsAndStreamsAreRelayedWithTheSenderThatTheServerStamps) {
    Den();
    const std::int64_t view = bob_.room.AllocateViewId();
    // Bob is player 2 and a block holds 10000 ids, so his first id is 20001.
    EXPECT_EQ(view, 2 * protocol::kViewBlock + 1);
    protocol::Instantiate object;
    object.viewId = view;
    object.templateName = "Crate";
    ASSERT_TRUE(bob_.room.SendInstantiate(object));
    Await(ann_, "made 20001");

    NetBytes icon(200 * 1024);
    // The second term shifts the pattern as it goes on: byte 0 is 0 and byte 256 is 1. The bytes
    // do not simply repeat every 256, so a piece of this large message put in the wrong place
    // would show.
    for (std::size_t i = 0; i < icon.size(); ++i) icon[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(bob_.room.SendCall({view, "Wave", protocol::CallTarget::all, {1, "hi"}, false}));
    ASSERT_TRUE(bob_.room.SendCall({view, "ShowIcon", protocol::CallTarget::others, {icon}, false}));
    Await(ann_, "called ShowIcon by 2");
    ASSERT_EQ(ann_.recorder.calls.size(), 2u);
    EXPECT_EQ(ann_.recorder.calls[0].method, "Wave");
    EXPECT_EQ(ann_.recorder.calls[0].arguments, (NetArray{1, "hi"}));
    ASSERT_EQ(ann_.recorder.calls[1].arguments.size(), 1u);
    ASSERT_TRUE(ann_.recorder.calls[1].arguments[0].AsBytes());
    EXPECT_TRUE(*ann_.recorder.calls[1].arguments[0].AsBytes() == icon);
    RunFor(0.05);
    EXPECT_TRUE(bob_.recorder.calls.empty());  // the caller runs its own copy

    // Streams: unreliable, so they are sent until one arrives.
    const NetArray entries = {NetArray{view, NetArray{glm::vec2{3, 4}, 90.0}}};
    int turns = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Sends on the first turn and on every twentieth after it, which gives each try time to
        // arrive.
        if (turns++ % 20 == 0) bob_.room.SendStream(entries);
        return !ann_.recorder.streams.empty();
    }));
    EXPECT_EQ(ann_.recorder.streams[0].sender, 2);
    EXPECT_EQ(ann_.recorder.streams[0].entries, entries);
    EXPECT_GT(bob_.room.GetCounters().bytesSent, icon.size());
    EXPECT_GT(ann_.room.GetCounters().bytesReceived, icon.size());

    // A late joiner gets the object and its buffered calls, in order, before the replay is done.
    ASSERT_TRUE(bob_.room.SendCall({view, "Paint", protocol::CallTarget::allBuffered, {"red"}, false}));
    ASSERT_TRUE(bob_.room.SendCall({view, "Paint", protocol::CallTarget::allBuffered, {"blue"}, false}));
    Await(ann_, "called Paint by 2");
    // Ann's first Paint ended the wait, so a little more time lets the second one get through
    // before Cy joins.
    RunFor(0.05);
    Join(cy_, "Cy", "den");
    EXPECT_THAT(cy_.Lines(), ElementsAre("joined", "made 20001 replay", "called Paint by 2 replay",
                                         "called Paint by 2 replay", "replay done"));
    // Both buffered calls are replayed, the older one first; buffering by itself does not keep
    // only the latest.
    EXPECT_EQ(cy_.recorder.calls[1].arguments, (NetArray{"blue"}));
}

TEST_F(LiveServerTest, HeldCallsGoAsTheirLatestCopyAndKeepTheOrderOfTheirViewsTraffic) {
    Den();
    const std::int64_t crate = bob_.room.AllocateViewId();
    const std::int64_t lamp = bob_.room.AllocateViewId();
    for (const std::int64_t view : {crate, lamp}) {
        protocol::Instantiate object;
        object.viewId = view;
        ASSERT_TRUE(bob_.room.SendInstantiate(object));
    }
    Await(ann_, "made " + std::to_string(lamp));
    ann_.recorder.lines.clear();
    ann_.recorder.calls.clear();
    // Lists the calls Ann heard as the method and its first argument, such as "Health 5", so that
    // order and content are checked together.
    const auto arguments = [&] {
        std::vector<std::string> seen;
        for (const protocol::Called& call : ann_.recorder.calls)
            seen.push_back(call.method + " " + call.arguments.front().Describe(10));
        return seen;
    };

    // Three healths of one tick: only the last goes, and it goes before the crate's next call sent at once.
    for (const int health : {10, 8, 5})
        ASSERT_TRUE(bob_.room.HoldCall({crate, "Health", protocol::CallTarget::all, {health}, false}));
    ASSERT_TRUE(bob_.room.HoldCall({lamp, "Lit", protocol::CallTarget::allBuffered, {true}, true}));
    ASSERT_TRUE(bob_.room.HoldCall({lamp, "Lit", protocol::CallTarget::allBuffered, {false}, true}));
    // Turns alone send nothing that is held: it goes with SendHeldCalls or with an operation that
    // has to come after it.
    RunFor(0.1);
    EXPECT_TRUE(ann_.recorder.calls.empty());
    ASSERT_TRUE(bob_.room.SendCall({crate, "Hit", protocol::CallTarget::all, {2}, false}));
    Await(ann_, "called Hit by 2");
    RunFor(0.05);
    // The crate's next call pushed out the crate's held health, and only that. The lamp's call
    // still waits, because order is kept for each view and not across them.
    EXPECT_THAT(arguments(), ElementsAre("Health 5", "Hit 2"));

    // The tick sends the rest; a view's destruction first sends what waits for it.
    bob_.room.SendHeldCalls();
    ASSERT_TRUE(bob_.room.HoldCall({crate, "Health", protocol::CallTarget::all, {3}, false}));
    ASSERT_TRUE(bob_.room.SendDestroy(crate));
    Await(ann_, "destroyed " + std::to_string(crate));
    EXPECT_THAT(arguments(), ElementsAre("Health 5", "Hit 2", "Lit false", "Health 3"));
    // Four healths were held, 10, 8, 5 and 3, but only 5 and 3 went out. The tally counts what was
    // sent.
    EXPECT_EQ(bob_.room.CallsSent().at("Health").calls, 2u);

    // A joiner finds the one buffered copy sent; what still waits has not gone. Leaving sends it first.
    ASSERT_TRUE(bob_.room.HoldCall({lamp, "Lit", protocol::CallTarget::allBuffered, {true}, true}));
    Join(cy_, "Cy", "den");
    EXPECT_THAT(cy_.Lines(), ElementsAre("joined", "made " + std::to_string(lamp) + " replay", "called Lit by 2 replay",
                                         "replay done"));
    // The joiner gets false, the last copy sent; the true that Bob holds is known to nobody but
    // him.
    EXPECT_EQ(cy_.recorder.calls.back().arguments, (NetArray{false}));
    const std::size_t heard = ann_.recorder.calls.size();
    ASSERT_TRUE(bob_.room.LeaveRoom(true));
    ASSERT_TRUE(RunUntil([&] { return ann_.recorder.calls.size() > heard; }, 5));
    EXPECT_EQ(ann_.recorder.calls.back().arguments, (NetArray{true}));
}

TEST_F(LiveServerTest, AHeldCallCountsWithTheRoleThatItsSenderHadWhenMakingIt) {
    // Bob tells his crate's latest health for the tick; before the tick, Ann, the master, takes the crate.
    // The health was Bob's to tell when he told it: it still comes as the owner's and controller's.
    Den();
    const std::int64_t crate = BobMakes();
    ASSERT_TRUE(bob_.room.HoldCall({crate, "Health", protocol::CallTarget::all, {5}, false}));
    ASSERT_TRUE(ann_.room.SendTransferOwnership(crate, 1));
    // Bob must have heard of the new owner before the held call goes. Otherwise he would still
    // count himself as owner when sending, and the test would show nothing.
    Await(bob_, "owner " + std::to_string(crate) + " 1");
    bob_.room.SendHeldCalls();
    Await(ann_, "called Health by 2");
    using namespace protocol::sender_role;
    ASSERT_EQ(ann_.recorder.calls.size(), 1u);
    // The two roles are bits in one number, and the call must carry both although Bob had neither
    // any more when it was sent.
    EXPECT_EQ(ann_.recorder.calls[0].role, owner | controller);
    // What Bob says once he knows the crate is Ann's is no longer the owner's word.
    ASSERT_TRUE(bob_.room.SendCall({crate, "Health", protocol::CallTarget::all, {4}, false}));
    ASSERT_TRUE(RunUntil([&] { return ann_.recorder.calls.size() == 2; }, 5));
    EXPECT_EQ(ann_.recorder.calls[1].role, 0);
}

TEST_F(LiveServerTest, TheSentTallyCountsTheMostOfOneViewWithinOneRoom) {
    // Each stay in a room numbers its objects afresh: a view id of the room before names nothing now, and
    // the tally keeps no entry for it once the room is left.
    protocol::RoomOptions options;
    options.playerTtl = 60;  // Bob comes back as the same player, with the same block of view ids
    Den(options);
    const std::int64_t view = bob_.room.AllocateViewId();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(bob_.room.SendCall({view, "Paint", protocol::CallTarget::all, {i}, false}));
    ASSERT_TRUE(bob_.room.LeaveRoom(true));
    Await(bob_, "left room");
    Join(bob_, "Bob", "den");
    // The same id comes out again after the return. A tally that outlived the leave would
    // therefore add both stays together.
    ASSERT_EQ(bob_.room.AllocateViewId(), view);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(bob_.room.SendCall({view, "Paint", protocol::CallTarget::all, {i}, false}));
    const RoomClient::CallTally paint = bob_.room.CallsSent().at("Paint");
    EXPECT_EQ(paint.calls, 5u);
    // Three calls in the first stay and two in the second make 5 in all, but the most for one view
    // is 3: the second stay counts from zero.
    EXPECT_EQ(paint.mostOfOneView, 3u);
}

TEST_F(LiveServerTest, StreamsStillGoThroughAfterTheSendersFramesComeUnevenly) {
    // A busy machine's frames come late now and then, and with them the acknowledgements of what a client sent
    // reliably: the link's round trip jumps. Streamed state must not be thinned out for it; a one-off change
    // in it (an animation trigger) would be lost to the others.
    Den();
    const std::int64_t view = bob_.room.AllocateViewId();
    protocol::Instantiate object;
    object.viewId = view;
    object.templateName = "Crate";
    ASSERT_TRUE(bob_.room.SendInstantiate(object));
    Await(ann_, "made 20001");
    // A frame of a chosen real length: the wait is what delays the handling of acknowledgements,
    // since the client is serviced only in the turn after it.
    auto frame = [&](int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        Turn();
    };
    auto tick = [&](int milliseconds) {
        // One reliable call a frame, because the transport measures its round trip by the
        // acknowledgements of reliable traffic.
        ASSERT_TRUE(bob_.room.SendCall({view, "Tick", protocol::CallTarget::others, {}, false}));
        frame(milliseconds);
    };
    // Even frames for two of the transport's measuring periods (the first still holds the settling of the
    // connection), then a run of late ones.
    const auto even = std::chrono::steady_clock::now() + std::chrono::milliseconds(10500);
    while (std::chrono::steady_clock::now() < even) tick(15);
    // Two seconds of frames at 100 milliseconds after the even ones at 15, which makes the
    // measured round trip jump.
    for (int i = 0; i < 20; ++i) tick(100);

    ann_.recorder.streams.clear();
    constexpr int kSent = 40;
    for (int i = 0; i < kSent; ++i) {
        NetArray entries;
        entries.emplace_back(NetArray{view, NetArray{i}});
        ASSERT_TRUE(bob_.room.SendStream(entries));
        frame(15);
    }
    RunFor(0.2);
    // At least 38 of the 40 must arrive. Streams are unreliable, so one or two may be lost, but a
    // transport that holds some back would fall well below that.
    EXPECT_GE(ann_.recorder.streams.size(), kSent - 2u) << "of " << kSent;
}

TEST_F(LiveServerTest, HeldDispatchKeepsEveryMessageInItsOrder) {
    Den();
    const std::int64_t view = bob_.room.AllocateViewId();
    protocol::Instantiate object;
    object.viewId = view;
    ASSERT_TRUE(bob_.room.SendInstantiate(object));
    Await(ann_, "made 20001");
    ann_.recorder.lines.clear();

    ann_.room.SetDispatching(false);
    // Fifty calls, a property change and a new player pile up for Ann in a known order while she
    // holds.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(bob_.room.SendCall({view, "Step", protocol::CallTarget::all, {i}, false}));
    ASSERT_TRUE(bob_.room.SetLocalPlayerProperties({{"done", true}}));
    Ready(cy_, "Cy");
    ASSERT_TRUE(cy_.room.JoinRoom("den"));
    // Ann cannot be asked whether the news has come, since she reports nothing. Bob seeing Cy
    // enter tells that the server has passed it on.
    ASSERT_TRUE(RunUntil([&] { return cy_.room.InRoom() && bob_.recorder.Saw("entered 3 Cy"); }));
    RunFor(0.1);
    EXPECT_TRUE(ann_.Lines().empty());
    EXPECT_TRUE(ann_.room.FindPlayer(2)->properties.empty());
    EXPECT_EQ(ann_.room.FindPlayer(3), nullptr);

    ann_.room.SetDispatching(true);
    // One turn must be enough to hand out everything that was stored.
    Turn();
    ASSERT_EQ(ann_.recorder.calls.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ann_.recorder.calls[i].arguments, (NetArray{i}));
    // The property change and the new player came behind the calls and must still be last, in the
    // order they were sent.
    EXPECT_THAT(std::vector(ann_.Lines().end() - 2, ann_.Lines().end()),
                ElementsAre("player 2 set done", "entered 3 Cy"));
    EXPECT_EQ(ann_.room.FindPlayer(3)->nickName, "Cy");
}

TEST_F(LiveServerTest, AServerThatStopsTellsItsClientsWhy) {
    Den();
    server_->Stop();
    Await(ann_, "disconnected 7");
    Await(bob_, "disconnected 7");
    // Joined only after both clients have their reason, so that the wait above runs while the
    // server is winding down.
    server_->Join();
    EXPECT_FALSE(ann_.room.IsConnected());
    EXPECT_FALSE(bob_.room.InRoom());
}

TEST_F(LiveServerTest, AServerThatFallsSilentIsATimeOutOnTheCallersClock) {
    UdpCable cable(port_);
    pumps_.push_back([&] { cable.Pump(); });
    ConnectSettings settings = Settings("Ann");
    // The client connects to the cable's port and the cable to the server's, so cutting it
    // silences a server that itself goes on running.
    settings.server.port = cable.Port();
    settings.timeoutSeconds = 10;
    Ready(ann_, settings);
    ASSERT_TRUE(ann_.room.CreateRoom("den", {}));
    Await(ann_, "replay done");

    // While the server answers its pings, the caller's clock may run on as long as it likes.
    step_ = 0.1;
    const double start = now_;
    ASSERT_TRUE(RunUntil([&] { return now_ - start >= 30; }));
    EXPECT_TRUE(ann_.room.InRoom());
    // One answered ping a second over thirty seconds gives at least 30 messages, which is what
    // kept a time out of 10 seconds from striking.
    EXPECT_GE(ann_.room.GetCounters().messagesReceived, 30u);

    cable.Cut();
    const double cut = now_;
    Await(ann_, "disconnected 6");
    // The last answer came within a ping interval before the cut, or in the turn or two after it.
    EXPECT_GT(now_ - cut, 8.5);
    EXPECT_LE(now_ - cut, 10.35);
    EXPECT_FALSE(ann_.room.IsConnected());
    EXPECT_EQ(ann_.room.CurrentRoom(), nullptr);
}

TEST_F(LiveServerTest, APeerOfAnotherProtocolVersionIsRefusedClearly) {
    auto raw = RawPeer::ConnectTo(port_);
    peers_.push_back(raw.get());
    ASSERT_TRUE(RunUntil([&] { return raw->Connected(); }));
    // Only the version differs from a proper Hello, so the refusal can have no other ground.
    raw->Send(protocol::Hello{protocol::kVersion + 1, "104", "u", "Old"});
    ASSERT_TRUE(RunUntil([&] { return raw->Disconnected(); }));
    const auto* refused = raw->Last<protocol::Refused>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->serverVersion, protocol::kVersion);
    EXPECT_FALSE(refused->reason.empty());
    // The peer learns the reason twice: in the Refused message, which has to arrive before the
    // end, and in the number that comes with the disconnect.
    EXPECT_EQ(raw->DisconnectData(), static_cast<std::uint32_t>(DisconnectCause::disconnectByServerLogic));
}

}  // namespace
