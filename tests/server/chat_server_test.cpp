/*
 * Runs a real room server on loopback and checks its chat through real clients, each paired with a
 * recorder that turns its reports into text lines. Clients do work only while they are serviced,
 * so a test issues a request and then spins RunUntil until the expected line turns up, or Settle
 * when nothing should come. Peers that send raw bytes stand in for clients that ignore the
 * protocol's rules. One test needs no server and checks how the chat service finds its application
 * id.
 */
#include "engine/net/chat_protocol.h"
#include "engine/net/chat_service.h"
#include "engine/net/room_service.h"
#include "engine/net/udp_chat_client.h"
#include "engine/scene/engine.h"
#include "engine/services/clock.h"
#include "raw_peer.h"
#include "server/room_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace chat = engine::chat_protocol;
using namespace std::chrono_literals;
using server_testing::RawPeer;

/// Every report of one client, as lines.
struct Recorder final : engine::ChatClientListener {
    void OnConnected() override { lines.push_back("connected"); }
    // The line is recorded before the callback runs, since the callback may destroy or reconnect
    // the client. The recorder lives in the Member and not in the client, so it outlasts such a
    // reset. An unset callback is skipped, as calling an empty std::function throws.
    void OnDisconnected() override {
        lines.push_back("disconnected");
        if (onDisconnected) onDisconnected();
    }
    // Senders and messages are parallel lists of one length. A batch is split into a line per
    // message, so tests need not care how messages were grouped on the way.
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        for (std::size_t i = 0; i < senders.size(); ++i)
            lines.push_back("message " + channel + " " + senders[i] + ": " + messages[i]);
    }
    void OnPrivateMessage(const std::string& sender, const std::string& target, const std::string& message) override {
        lines.push_back("private " + sender + ">" + target + ": " + message);
    }
    void OnSubscribed(const std::vector<std::string>& channels) override {
        lines.push_back("subscribed " + Join(channels));
    }
    void OnUnsubscribed(const std::vector<std::string>& channels) override {
        lines.push_back("unsubscribed " + Join(channels));
    }
    void OnUserSubscribed(const std::string& channel, const std::string& user) override {
        lines.push_back("joined " + channel + " " + user);
    }
    void OnUserUnsubscribed(const std::string& channel, const std::string& user) override {
        lines.push_back("left " + channel + " " + user);
    }
    // "(none)" keeps a status without a message apart from one whose message is empty.
    void OnStatusUpdate(const std::string& user, int status, bool hasMessage, const std::string& message) override {
        lines.push_back("status " + user + " " + std::to_string(status) + " " + (hasMessage ? message : "(none)"));
    }

    // Keeps the given order and puts a bare comma between names, so {"a", "b"} is reported as
    // "subscribed a,b". Tests compare that text exactly.
    static std::string Join(const std::vector<std::string>& names) {
        std::string joined;
        for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
        return joined;
    }
    // Matches a whole line, and goes through everything since the member was made, as nothing
    // clears the lines.
    bool Saw(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // Matches the start of a line, so "message Sector13 Raw" counts each message of Raw in that
    // channel, whatever its text.
    std::size_t Count(const std::string& prefix) const {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
    }

    std::vector<std::string> lines;
    std::function<void()> onDisconnected;
};

// The order of the two fields matters: the client is made with the recorder, and as the last field
// it is destroyed first, so it can still report while it goes.
struct Member {
    Recorder recorder;
    std::unique_ptr<engine::ChatClient> client = engine::MakeUdpChatClient(recorder);
};

/// A room server on a free port of loopback with real chat clients, serviced on one clock.
class ChatServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port, which is known only after the start and is then
    // kept in port_ for Settings. The short Hello limit keeps the test of a silent peer quick. A
    // failed ASSERT leaves this method but not the test that called it.
    void StartServer(server::ChatLimits chatLimits = {}) {
        server::RoomServerOptions options;
        options.port = 0;
        options.httpPort = 0;
        options.limits.helloTimeoutSeconds = 0.5;
        options.limits.chat = chatLimits;
        server_ = std::make_unique<server::RoomServer>(options);
        const server::StartResult started = server_->StartInBackground();
        ASSERT_TRUE(started) << started.error;
        port_ = started.ports.udp;
    }

    // With no token given, the client counts as a device of its own. Tests of a returning device
    // go through ChatService instead.
    engine::ChatConnectSettings Settings(const std::string& user, const std::string& token = {}) const {
        engine::ChatConnectSettings settings;
        settings.server = {"127.0.0.1", port_};
        settings.userId = user;
        settings.deviceToken = token;
        return settings;
    }

    // Later additions must not move earlier members, because tests hold references to them and
    // each client reports to the recorder beside it. A std::list grants that.
    Member& Add() { return members_.emplace_back(); }

    /// A member connected as `user`, or a failed test.
    Member& Connect(const std::string& user, const std::string& token = {}) {
        Member& member = Add();
        // Connect only begins the try. The handshake goes on inside the Service calls that
        // RunUntil makes, so true here does not yet mean connected.
        EXPECT_TRUE(member.client->Connect(Settings(user, token)));
        EXPECT_TRUE(RunUntil([&] { return member.client->IsConnected(); })) << user << " did not connect";
        return member;
    }

    Member& ConnectTo(const std::string& user, const std::string& channel) {
        Member& member = Connect(user);
        // True means that the request was taken. The subscription stands once the report arrives,
        // and waiting for it keeps a later publish from overtaking it.
        EXPECT_TRUE(member.client->Subscribe({channel}));
        EXPECT_TRUE(RunUntil([&] { return member.recorder.Saw("subscribed " + channel); }));
        return member;
    }

    // All clients get the same reading of the clock, in seconds since the fixture was made.
    // Members whose client a test has reset stay in the list and are passed over.
    void ServiceAll() {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        for (Member& member : members_)
            if (member.client) member.client->Service(now);
    }

    // Services first and checks afterwards, so a condition can be met in the very round that
    // brings its report. The 2 ms sleep leaves the server's thread time to answer. On time-out it
    // returns false and leaves the verdict to the caller.
    bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            ServiceAll();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    /// Keeps everyone going for a while, so that what should not arrive has had its chance to.
    void Settle(double seconds = 0.3) {
        // The condition never holds, so this services for the whole time and the result means
        // nothing.
        RunUntil([] { return false; }, seconds);
    }

    // Declared before members_, and so destroyed after it: clients that end with the fixture still
    // have a server to say goodbye to.
    std::unique_ptr<server::RoomServer> server_;
    std::uint16_t port_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::list<Member> members_;  // stable addresses
};

TEST_F(ChatServerTest, ChannelsCarryMessagesToTheirSubscribersAndBackToTheSenderAsTyped) {
    StartServer();
    Member& ann = ConnectTo("Ann", "Sector13");
    Member& bob = ConnectTo("Bob", "Sector13");
    Member& cid = ConnectTo("Cid", "BarScene");
    // Ann's report of Bob shows that both are in the channel before anything is published.
    ASSERT_TRUE(RunUntil([&] { return ann.recorder.Saw("joined Sector13 Bob"); }));

    const std::string marked = "<color=red>loot</color> at 50%";
    ASSERT_TRUE(ann.client->PublishMessage("Sector13", marked));
    const std::string line = "message Sector13 Ann: " + marked;
    ASSERT_TRUE(RunUntil([&] { return ann.recorder.Saw(line) && bob.recorder.Saw(line); }));

    // A channel is made by whoever names it first: publishing to it reaches its subscribers, not the others.
    ASSERT_TRUE(bob.client->PublishMessage("BarScene", "anyone?"));
    ASSERT_TRUE(RunUntil([&] { return cid.recorder.Saw("message BarScene Bob: anyone?"); }));
    // Bob never subscribed to BarScene, yet his own message comes back to him: the sender's copy
    // does not depend on a subscription.
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("message BarScene Bob: anyone?"); }));
    // The checks below expect nothing, and nothing can be waited for, so the clients run on for a
    // while first.
    Settle();
    EXPECT_EQ(cid.recorder.Count("message Sector13"), 0u);
    EXPECT_EQ(ann.recorder.Count("message BarScene"), 0u);

    // A late subscriber may ask for what the channel kept.
    ASSERT_TRUE(cid.client->Subscribe({"Sector13"}, 5));
    // Cid was not in Sector13 when this line was sent, and the count above was 0, so it can only
    // come from what the channel kept.
    EXPECT_TRUE(RunUntil([&] { return cid.recorder.Saw(line); }));
    EXPECT_TRUE(
        RunUntil([&] { return ann.recorder.Saw("joined Sector13 Cid") && bob.recorder.Saw("joined Sector13 Cid"); }));

    ASSERT_TRUE(bob.client->Unsubscribe({"Sector13"}));
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("unsubscribed Sector13"); }));
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("left Sector13 Bob"); }));
    // Disconnecting counts as leaving: Cid hears of it without an Unsubscribe from Ann.
    ann.client->Disconnect();
    EXPECT_TRUE(RunUntil([&] { return cid.recorder.Saw("left Sector13 Ann"); }));
    ASSERT_TRUE(cid.client->PublishMessage("Sector13", "quiet here"));
    Settle();
    EXPECT_FALSE(bob.recorder.Saw("message Sector13 Cid: quiet here"));
}

TEST_F(ChatServerTest, PrivateMessagesReachOnlyTheAddresseeWithACopyToTheSender) {
    StartServer();
    Member& ann = Connect("Ann");
    Member& bob = Connect("Bob");
    Member& cid = Connect("Cid");
    Member& other = Add();  // a client of another version of the game, under a name Ann writes to
    engine::ChatConnectSettings otherVersion = Settings("Eve");
    // Names are looked up within one version of the game, so this Eve cannot be reached from the
    // clients that keep the default version.
    otherVersion.appVersion = "105";
    ASSERT_TRUE(other.client->Connect(otherVersion));
    ASSERT_TRUE(RunUntil([&] { return other.client->IsConnected(); }));

    ASSERT_TRUE(ann.client->SendPrivateMessage("Bob", "%invtFr"));
    // The call succeeds although nobody can receive it: the sender is not told that the name is
    // unknown.
    ASSERT_TRUE(ann.client->SendPrivateMessage("Eve", "hello?"));
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("private Ann>Bob: %invtFr"); }));
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("private Ann>Bob: %invtFr"); }));
    // Nobody of this version is called Eve: the sender still has its copy, and the other version hears nothing.
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("private Ann>Eve: hello?"); }));
    Settle();
    EXPECT_EQ(cid.recorder.Count("private"), 0u);
    EXPECT_EQ(other.recorder.Count("private"), 0u);
    // One copy and not two: the sender's copy must not be doubled.
    EXPECT_EQ(ann.recorder.Count("private Ann>Bob"), 1u);
}

TEST_F(ChatServerTest, StatusesGoToThoseWhoListTheUserAndTheyHearWhenTheUserGoes) {
    StartServer();
    Member& ann = Connect("Ann");
    Member& bob = Connect("Bob");
    const std::string status = "%/infsts%Sector13%Bob%12%Stalker%9%Голова 0";
    // Free friend slots are empty names.
    ASSERT_TRUE(ann.client->SetFriends({"Bob", "", ""}));
    // SetFriends brings no report to wait for, so a short pause lets the server take the list.
    // Bob's status then reaches Ann as a live change, not as the last status handed to a new
    // watcher.
    Settle(0.1);
    ASSERT_TRUE(bob.client->SetOnlineStatus(5, status));
    ASSERT_TRUE(ann.client->SetOnlineStatus(5, "%/infsts%Sector13%Ann%3%Stalker%0%Голова 1"));
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("status Bob 5 " + status); }));
    Settle();
    EXPECT_EQ(bob.recorder.Count("status"), 0u) << "friend lists are one-way";

    // A watcher who lists Bob later hears his last status at once; one who drops him hears no more.
    Member& cid = Connect("Cid");
    ASSERT_TRUE(cid.client->SetFriends({"Bob"}));
    EXPECT_TRUE(RunUntil([&] { return cid.recorder.Saw("status Bob 5 " + status); }));
    ASSERT_TRUE(cid.client->SetFriends({}));
    // The emptied list has to reach the server before Bob's next status, or Cid would rightly
    // still hear it.
    Settle(0.1);
    ASSERT_TRUE(bob.client->SetOnlineStatus(3, "Sector13"));
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("status Bob 3 Sector13"); }));

    bob.client->Disconnect();
    // Status 0 without a message is what watchers get when a user goes, whether by Disconnect or,
    // as below, by silence.
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("status Bob 0 (none)"); }));
    Settle();
    EXPECT_FALSE(cid.recorder.Saw("status Bob 3 Sector13"));
    EXPECT_FALSE(cid.recorder.Saw("status Bob 0 (none)"));

    // A user whose link goes silent is dropped by the transport, and its watchers hear the same.
    ASSERT_TRUE(ann.client->SetFriends({"Dan"}));
    {
        RawPeer dan(port_, chat::kConnectData);
        ASSERT_TRUE(dan.WaitConnected());
        dan.SendBytes(chat::Encode(chat::Hello{chat::kVersion, "greyfen", "104", "Dan", "token"}));
        ASSERT_TRUE(dan.ReceiveBytes());  // the welcome
        dan.SendBytes(chat::Encode(chat::SetStatus{1, "resting"}));
        // Keeps the raw peer's link running long enough for the status to go out, since RunUntil
        // services only the chat clients.
        dan.Pump(50ms);
        EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("status Dan 1 resting"); }));
    }  // gone without a word
    // The default 5 s may be too short here, because the server first has to notice that the link
    // is silent.
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("status Dan 0 (none)"); }, 15));
}

TEST_F(ChatServerTest, AClientDestroyedWithWorkQueuedStillSaysGoodbyeSoWatchersHearAtOnce) {
    StartServer();
    Member& ann = Connect("Ann");
    ASSERT_TRUE(ann.client->SetFriends({"Bob", "Cid"}));
    // Both ways of leaving must give the same result: Disconnect followed at once by destruction,
    // and destruction alone.
    for (const bool disconnectFirst : {true, false}) {
        const std::string user = disconnectFirst ? "Bob" : "Cid";
        SCOPED_TRACE(disconnectFirst ? "disconnected, then destroyed" : "destroyed");
        Member& leaver = ConnectTo(user, "Sector13");
        ASSERT_TRUE(leaver.client->SetOnlineStatus(5, "in camp"));
        ASSERT_TRUE(RunUntil([&] { return ann.recorder.Saw("status " + user + " 5 in camp"); }));
        // As a hidden chat goes: it leaves its channel and ends, and its client is gone before another frame.
        ASSERT_TRUE(leaver.client->Unsubscribe({"Sector13"}));
        if (disconnectFirst) leaver.client->Disconnect();
        const auto gone = std::chrono::steady_clock::now();
        // No Service call comes between the requests above and this reset, so the destructor
        // itself has to send what is queued and the goodbye. The Member stays in the list with a
        // null client, which ServiceAll skips.
        leaver.client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - gone, 2s) << "the goodbye waits a bounded time";
        // Well inside the server's own time-out of a silent link (3 s at least).
        EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("status " + user + " 0 (none)"); }, 1.5));
    }
}

TEST(ChatServiceSettings, TheChatApplicationIsTheOneOfTheRoomServicesSettings) {
    engine::ManualClock clock;
    engine::Engine engine({.clock = &clock, .capFrameRate = false});
    auto& rooms = engine.AddSystem<engine::RoomService>(engine);
    auto& chat = engine.AddSystem<engine::ChatService>();
    chat.SetServerConfigured(true);
    // The id is set after both systems exist, so the chat service must look it up when settings
    // are resolved and not keep what it found when it was made.
    rooms.ChatAppId() = "greyfen-north";
    ASSERT_TRUE(chat.ResolvedSettings());
    EXPECT_EQ(chat.ResolvedSettings()->appId, "greyfen-north");
}

TEST_F(ChatServerTest, ALiveNameIsRefusedToAnotherDeviceButTheSameDeviceTakesItBackAtOnce) {
    StartServer();
    engine::ChatService service;
    service.Settings().server = {"127.0.0.1", port_};
    service.Settings().userId = "Ann";
    service.SetServerConfigured(true);
    Member& first = Add();
    // Takes the place of the client that Add made, so that this one carries the service's device
    // token.
    first.client = service.CreateClient(first.recorder);
    ASSERT_TRUE(first.client);
    ASSERT_TRUE(first.client->Connect(*service.ResolvedSettings()));
    ASSERT_TRUE(RunUntil([&] { return first.client->IsConnected(); }));
    Member& bob = Connect("Bob");

    Member& impostor = Add();
    ASSERT_TRUE(impostor.client->Connect(Settings("Ann")));  // a token of its own
    // The refusal shows as "disconnected" with no "connected" before it. Waiting for that line
    // first gives the check below its meaning.
    EXPECT_TRUE(RunUntil([&] { return impostor.recorder.Saw("disconnected"); }));
    EXPECT_FALSE(impostor.recorder.Saw("connected"));
    ASSERT_TRUE(bob.client->SendPrivateMessage("Ann", "still you?"));
    // The name must still lead to the first device after the refused try.
    EXPECT_TRUE(RunUntil([&] { return first.recorder.Saw("private Bob>Ann: still you?"); }));
    EXPECT_TRUE(first.client->IsConnected());

    // The game makes a new client after a pause: the service gives it the same device token.
    Member& again = Add();
    again.client = service.CreateClient(again.recorder);
    ASSERT_TRUE(again.client->Connect(*service.ResolvedSettings()));
    // With the same token the new client gets the name at once, although the old one is still
    // connected. The old one is then ended, and messages to Ann go to the new client.
    EXPECT_TRUE(RunUntil([&] { return again.client->IsConnected(); }));
    EXPECT_TRUE(RunUntil([&] { return first.recorder.Saw("disconnected"); }));
    ASSERT_TRUE(bob.client->SendPrivateMessage("Ann", "there you are"));
    EXPECT_TRUE(RunUntil([&] { return again.recorder.Saw("private Bob>Ann: there you are"); }));
    Settle();
    EXPECT_FALSE(first.recorder.Saw("private Bob>Ann: there you are"));
}

TEST_F(ChatServerTest, SizesPastTheBoundsAreNotSentNorTakenAndAFloodIsCutToTheClientsRate) {
    StartServer();
    Member& bob = ConnectTo("Bob", "Sector13");
    const std::string longName(chat::kMaxNameBytes + 1, 'n');
    const std::string longText(chat::kMaxTextBytes + 1, 't');
    EXPECT_FALSE(bob.client->PublishMessage("Sector13", longText));
    EXPECT_FALSE(bob.client->PublishMessage(longName, "hi"));
    EXPECT_FALSE(bob.client->SendPrivateMessage("Ann", longText));
    EXPECT_FALSE(bob.client->SetOnlineStatus(5, longText));
    // Lists are bounded by their length as well as by the size of their names; these are one entry
    // too long.
    EXPECT_FALSE(bob.client->SetFriends(std::vector<std::string>(chat::kMaxFriends + 1, "Ann")));
    EXPECT_FALSE(bob.client->Subscribe(std::vector<std::string>(chat::kMaxChannelsAtOnce + 1, "c")));
    // Exactly kMaxTextBytes still passes, so the bound is inclusive.
    EXPECT_TRUE(bob.client->PublishMessage("Sector13", std::string(chat::kMaxTextBytes, 't')));
    Member& tooLong = Add();
    // An overlong user name is not refused by Connect itself. The try begins and then ends with a
    // "disconnected" report.
    ASSERT_TRUE(tooLong.client->Connect(Settings(longName)));
    EXPECT_TRUE(RunUntil([&] { return tooLong.recorder.Saw("disconnected"); }));

    // A client that does not hold itself to the bounds: what is past them is dropped, the rest passes.
    RawPeer raw(port_, chat::kConnectData);
    ASSERT_TRUE(raw.WaitConnected());
    raw.SendBytes(chat::Encode(chat::Hello{chat::kVersion, "greyfen", "104", "Raw", "token"}));
    ASSERT_TRUE(raw.ReceiveBytes());
    raw.SendBytes(chat::Encode(chat::Publish{"Sector13", longText}));
    raw.SendBytes(chat::Encode(chat::SendPrivate{"Bob", longText}));
    // Sent last on the same link, so its arrival means that the server has dealt with the two
    // overlong messages before it. The counts below can then be taken without a pause.
    raw.SendBytes(chat::Encode(chat::Publish{"Sector13", "fits"}));
    raw.Pump(50ms);
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("message Sector13 Raw: fits"); }));
    EXPECT_EQ(bob.recorder.Count("message Sector13 Raw"), 1u);
    EXPECT_EQ(bob.recorder.Count("private"), 0u);

    constexpr int kFlood = 200;
    // The raw peer has no rate limit of its own, so the 200 messages put the server's limit to the
    // test.
    for (int i = 0; i < kFlood; ++i) raw.SendBytes(chat::Encode(chat::Publish{"Sector13", "spam"}));
    raw.Pump(300ms);
    Settle(0.5);
    const std::size_t passed = bob.recorder.Count("message Sector13 Raw: spam");
    EXPECT_GT(passed, 0u);
    // About a burst's worth may pass; the 5 on top allow for what the server grants while the test
    // runs. Messages past the rate are dropped, but some must get through.
    EXPECT_LE(passed, static_cast<std::size_t>(server::ChatLimits{}.requestBurst) + 5);
}

TEST_F(ChatServerTest, ABoundOnChannelsAndSubscriptionsKeepsTheRestWorking) {
    server::ChatLimits limits;
    limits.maxSubscriptions = 2;
    limits.maxChannels = 3;
    StartServer(limits);
    Member& ann = Connect("Ann");
    Member& bob = Connect("Bob");
    // Two subscriptions are allowed, so Ann gets a and b and the request for c falls away. The
    // report names what was granted, not what was asked for.
    ASSERT_TRUE(ann.client->Subscribe({"a", "b", "c"}));
    EXPECT_TRUE(RunUntil([&] { return ann.recorder.Saw("subscribed a,b"); }));
    ASSERT_TRUE(bob.client->Subscribe({"c", "d"}));
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("subscribed c"); }));  // no fourth channel on the server
    // Ann was the only one in b, so the channel ends with her leaving. Of three places a and c
    // remain taken, and d fits: Bob now holds c and d, his own limit of two.
    ASSERT_TRUE(ann.client->Unsubscribe({"b"}));
    ASSERT_TRUE(RunUntil([&] { return ann.recorder.Saw("unsubscribed b"); }));
    ASSERT_TRUE(bob.client->Subscribe({"d"}));
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("subscribed d"); }));
}

TEST_F(ChatServerTest, CallsWhileUnconnectedAreHarmlessAndANameOrServerThatIsNoneEndsTheTry) {
    Member& member = Add();
    engine::ChatClient& client = *member.client;
    // Joined with &&, so one call that is wrongly accepted makes the whole false. It is used
    // before a connection, during a try and after it.
    const auto refusesAll = [&] {
        return !client.IsConnected() && !client.SetOnlineStatus(5, "x") && !client.Subscribe({"c"}) &&
               !client.Unsubscribe({"c"}) && !client.PublishMessage("c", "x") &&
               !client.SendPrivateMessage("Bob", "x") && !client.SetFriends({"Bob"});
    };
    EXPECT_TRUE(refusesAll());
    client.Disconnect();
    Settle(0.1);
    EXPECT_TRUE(member.recorder.lines.empty());

    // Nothing listens there: the try ends on the caller's clock.
    engine::ChatConnectSettings settings = Settings("Ann");
    settings.server.port = 9;
    settings.timeoutSeconds = 0.3;
    ASSERT_TRUE(client.Connect(settings));
    EXPECT_FALSE(client.Connect(settings)) << "one connection at a time";
    EXPECT_TRUE(refusesAll());
    EXPECT_TRUE(RunUntil([&] { return member.recorder.Saw("disconnected"); }, 3));
    EXPECT_TRUE(refusesAll());
    for (const std::string& user : {std::string(), std::string(chat::kMaxNameBytes + 1, 'x')}) {
        settings.userId = user;
        // That Connect is accepted again also shows that the try before it has fully ended, since
        // a second one during a try is refused.
        ASSERT_TRUE(client.Connect(settings));
        Settle(0.05);
    }
    settings.userId = "Ann";
    settings.server.host = "";
    ASSERT_TRUE(client.Connect(settings));
    Settle(0.05);
    // One line for the time-out, two for the names and one for the empty host make four. The exact
    // comparison also rules out a "connected" or a doubled report.
    EXPECT_EQ(member.recorder.lines, std::vector<std::string>(4, "disconnected"));
}

TEST_F(ChatServerTest, AListenerMayEndOrRemakeItsClientFromInsideAReport) {
    StartServer();
    Member& ann = Connect("Ann");
    // Destroys the client from within its own report, while its Service call is still running. The
    // client must not touch itself after the listener returns.
    ann.recorder.onDisconnected = [&] { ann.client.reset(); };
    Member& bob = Connect("Bob");
    int tries = 0;
    // Only the first report starts a new try. With the server stopped it ends after 0.5 s, the
    // second report brings tries to 2, and no third try follows.
    bob.recorder.onDisconnected = [&] {
        engine::ChatConnectSettings settings = Settings("Bob");
        settings.timeoutSeconds = 0.5;
        if (++tries == 1) bob.client->Connect(settings);
    };
    server_->Stop();
    server_->Join();
    EXPECT_TRUE(RunUntil([&] { return !ann.client && tries == 2; }, 10));
}

TEST_F(ChatServerTest, AHostileClientIsEndedWhileTheOthersAndTheRoomsGoOn) {
    StartServer();
    Member& ann = ConnectTo("Ann", "Sector13");
    Member& bob = ConnectTo("Bob", "Sector13");
    const engine::NetBytes hello = chat::Encode(chat::Hello{chat::kVersion, "greyfen", "104", "Raw", "token"});
    engine::NetBytes trailing = hello;
    trailing.push_back(0);
    const struct {
        const char* what;
        std::vector<engine::NetBytes> packets;
    } cases[] = {
        {"bytes that read as nothing", {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}}},
        {"a message before the Hello", {chat::Encode(chat::Publish{"Sector13", "x"})}},
        {"a Hello with bytes after it", {trailing}},
        {"a Hello of another version", {chat::Encode(chat::Hello{chat::kVersion + 1, "greyfen", "104", "Raw", ""})}},
        {"a room's Hello",
         {engine::protocol::Encode(engine::protocol::Hello{engine::protocol::kVersion, "104", "Raw", "Raw"})}},
        {"a second Hello", {hello, hello}},
        {"what only a server sends", {hello, chat::Encode(chat::Welcome{"Raw"})}},
        {"a list longer than its message", {hello, {1, 200, 1}}},
        {"a packet past the chat's size", {hello, engine::NetBytes(server::ChatLimits{}.maxPacketBytes + 1, 0)}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        RawPeer raw(port_, chat::kConnectData);
        ASSERT_TRUE(raw.WaitConnected());
        // The packets go out one after another on one connection, so a case can say a good Hello
        // first and break the rules afterwards.
        for (const engine::NetBytes& packet : entry.packets) raw.SendBytes(packet);
        // Keeps only the last message. Cases that begin with a good Hello may get a Welcome first,
        // and what counts is that the final word is Refused.
        std::optional<chat::Message> last;
        while (const auto bytes = raw.ReceiveBytes()) last = chat::Decode(*bytes).message;
        ASSERT_TRUE(raw.DisconnectData()) << "still connected";
        ASSERT_TRUE(last && std::holds_alternative<chat::Refused>(*last));
    }
    {
        SCOPED_TRACE("silence after connecting");
        RawPeer raw(port_, chat::kConnectData);
        ASSERT_TRUE(raw.WaitConnected());
        // Nothing is sent, so the refusal comes from the 0.5 s limit set in StartServer.
        const auto refused = raw.ReceiveBytes();
        ASSERT_TRUE(refused);
        EXPECT_TRUE(std::holds_alternative<chat::Refused>(*chat::Decode(*refused).message));
        EXPECT_FALSE(raw.ReceiveBytes());
        EXPECT_TRUE(raw.DisconnectData());
    }

    ASSERT_TRUE(ann.client->PublishMessage("Sector13", "all well"));
    EXPECT_TRUE(RunUntil([&] { return bob.recorder.Saw("message Sector13 Ann: all well"); }));
    // Without the chat's connect data this peer speaks the room protocol on the same UDP port,
    // which shows that rooms still answer after the cases above.
    RawPeer room(port_);
    ASSERT_TRUE(room.WaitConnected());
    room.Send(engine::protocol::Hello{engine::protocol::kVersion, "104", "Ann", "Ann"});
    const auto welcome = room.Receive();
    EXPECT_TRUE(welcome && std::holds_alternative<engine::protocol::Welcome>(*welcome));
}

}  // namespace
