/*
 * Runs the real server in the background and talks to it over loopback: ENet for the game
 * messages, HTTP for the date, and a plain socket where a client has to be slow on purpose. Ports
 * are given as 0 so that the system picks free ones, and the tests read them back from the start
 * result. What the server does may show in its counters some time after a message was sent, so the
 * tests poll those against a deadline of two seconds.
 */
#include "server/room_server.h"

#include "engine/net/protocol.h"
#include "raw_peer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

namespace protocol = engine::protocol;
using namespace std::chrono_literals;
using server_testing::RawPeer;

TEST(RoomServerTest, AnswersAClientOverEnetAndTheDateOverHttp) {
    server::SettableWallClock clock(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + 4h + 30min);
    server::RoomServerOptions options;
    options.port = 0;
    options.httpPort = 0;
    options.wallClock = &clock;
    server::RoomServer roomServer(options);
    const server::StartResult started = roomServer.StartInBackground();
    ASSERT_TRUE(started) << started.error;
    ASSERT_NE(started.ports.udp, 0);
    ASSERT_NE(started.ports.http, 0);

    RawPeer peer(started.ports.udp);
    ASSERT_TRUE(peer.WaitConnected());
    peer.Send(protocol::Hello{protocol::kVersion, "104", "user-a", "Ann"});
    auto welcome = peer.Receive();
    ASSERT_TRUE(welcome && std::holds_alternative<protocol::Welcome>(*welcome));
    EXPECT_EQ(std::get<protocol::Welcome>(*welcome).userId, "user-a");

    peer.Send(protocol::CreateRoom{"camp", {}, {}});
    auto joined = peer.Receive();
    ASSERT_TRUE(joined && std::holds_alternative<protocol::Joined>(*joined));
    EXPECT_TRUE(std::get<protocol::Joined>(*joined).created);
    EXPECT_EQ(std::get<protocol::Joined>(*joined).localNumber, 1);
    auto done = peer.Receive();
    EXPECT_TRUE(done && std::holds_alternative<protocol::ReplayDone>(*done));

    httplib::Client http("127.0.0.1", started.ports.http);
    const auto root = http.Get("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->status, 200);
    EXPECT_EQ(root->get_header_value("Date"), "Tue, 29 Dec 2026 04:30:00 GMT");
    // The clock is moved while the server runs; the next answer has to show the new time, so the
    // date cannot be one fixed at the start.
    clock.Set(std::chrono::sys_days{std::chrono::year{2027} / 1 / 3} + 23h + 5min + 9s);
    EXPECT_EQ(http.Get("/?any")->get_header_value("Date"), "Sun, 03 Jan 2027 23:05:09 GMT");
    const auto other = http.Get("/promo");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);

    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (roomServer.Counters().rooms == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(roomServer.Counters().rooms, 1u);
    EXPECT_EQ(roomServer.Counters().peers, 1u);

    roomServer.Stop();  // the peer hears why and answers the disconnect, so that the server stops at once
    auto kicked = peer.Receive();
    ASSERT_TRUE(kicked && std::holds_alternative<protocol::Kicked>(*kicked));
    EXPECT_EQ(std::get<protocol::Kicked>(*kicked).cause, protocol::DisconnectCause::disconnectByServerLogic);
    EXPECT_FALSE(peer.Receive());
    roomServer.Join();
}

/// Waits until the server's counters show a number of peers.
bool AwaitPeers(const server::RoomServer& roomServer, std::uint64_t peers) {
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (roomServer.Counters().peers != peers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return roomServer.Counters().peers == peers;
}

TEST(RoomServerTest, APeerThatTakesNothingOfWhatItIsSentIsDisconnectedBeforeItsQueueGrowsPastItsBound) {
    server::RoomServerOptions options;
    options.port = 0;
    options.httpPort = 0;
    // The bound is 1,048,576 bytes, and the room's three calls hold 614,400. One replay to a
    // client that reads nothing fits; a second brings the queue to 1,228,800 and past the bound.
    options.limits.peerQueueBytes = 1 << 20;
    server::RoomServer roomServer(options);
    const server::StartResult started = roomServer.StartInBackground();
    ASSERT_TRUE(started) << started.error;

    RawPeer ann(started.ports.udp);
    ASSERT_TRUE(ann.WaitConnected());
    ann.Send(protocol::Hello{protocol::kVersion, "104", "user-a", "Ann"});
    ann.Send(protocol::CreateRoom{"camp", {}, {}});
    for (int i = 0; i < 3; ++i)
        ann.Send(protocol::Call{5, "Icon", protocol::CallTarget::allBuffered, {engine::NetBytes(200 * 1024)}, false});
    // The three calls must be in the cache before Bob joins, or his replays would be smaller than
    // the test counts on. The wait pumps Ann's connection instead of sleeping, which keeps her
    // traffic moving.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (roomServer.Counters().cacheEntries < 3 && std::chrono::steady_clock::now() < deadline) ann.Pump(5ms);
    ASSERT_EQ(roomServer.Counters().cacheEntries, 3u);

    // Each join has the room's 600 KB sent again to a peer that reads none of it.
    RawPeer bob(started.ports.udp);
    ASSERT_TRUE(bob.WaitConnected());
    bob.Send(protocol::Hello{protocol::kVersion, "104", "user-b", "Bob"});
    // Both peers have to be counted first. Otherwise the later wait for one peer could succeed
    // before Bob was even noticed, with nobody disconnected.
    ASSERT_TRUE(AwaitPeers(roomServer, 2));
    for (int i = 0; i < 10; ++i) {
        bob.Send(protocol::JoinRoom{"camp", false, {}});
        bob.Send(protocol::LeaveRoom{false});
    }
    EXPECT_TRUE(AwaitPeers(roomServer, 1));
    // Takes what reached Bob before he was cut off, up to the disconnect that carries the cause as
    // its data.
    while (bob.Receive()) {
    }
    EXPECT_EQ(bob.DisconnectData(), static_cast<enet_uint32>(protocol::DisconnectCause::disconnectByOperationLimit));
}

TEST(RoomServerTest, AnHttpClientThatNeverFinishesItsRequestDoesNotHoldTheServerUpWhenItStops) {
    server::RoomServerOptions options;
    options.port = 0;
    options.httpPort = 0;
    auto roomServer = std::make_unique<server::RoomServer>(options);
    const server::StartResult started = roomServer->StartInBackground();
    ASSERT_TRUE(started) << started.error;

    // A request that comes a byte at a time, each well within the read time-out, for far longer than a stop may take.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(started.ports.http);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::atomic<bool> done = false;
    std::thread slow([&] {
        // The request has 233 bytes and no closing blank line. At 50 ms a byte it takes over 11
        // seconds, far above the 3 allowed below, so a server that waited for it would fail the
        // test.
        const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(200, 'a');
        for (std::size_t i = 0; i < request.size() && !done; ++i) {
            // Once the server has closed the connection, send reports an error; without
            // MSG_NOSIGNAL the signal for a broken pipe would end the test process.
            if (::send(socket, &request[i], 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(50ms);
        }
    });
    std::this_thread::sleep_for(200ms);

    const auto start = std::chrono::steady_clock::now();
    roomServer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The flag goes up before the join, which could otherwise wait for the rest of the bytes. The
    // socket is closed after the join, since the thread uses the descriptor until then.
    done = true;
    slow.join();
    ::close(socket);
}

TEST(RoomServerTest, APortInUseIsAFailureThatLeavesNothingBound) {
    server::RoomServerOptions options;
    options.port = 0;
    options.httpPort = 0;
    server::RoomServer first(options);
    const server::StartResult started = first.StartInBackground();
    ASSERT_TRUE(started) << started.error;

    // The HTTP port stays 0, so that the UDP port is the one that can clash; the first server
    // lives to the end of the test and keeps holding it. The third server reverses the two.
    options.port = started.ports.udp;
    server::RoomServer second(options);
    const server::StartResult clash = second.Start();
    EXPECT_EQ(clash.failure, server::StartResult::Failure::udp);

    options.port = 0;
    options.httpPort = started.ports.http;
    server::RoomServer third(options);
    EXPECT_EQ(third.Start().failure, server::StartResult::Failure::http);
}

}  // namespace
