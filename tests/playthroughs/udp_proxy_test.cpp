// The lossy relay that co-op playthroughs put between their players and the server: it holds datagrams for its
// delay each way, keeps each client apart toward the server, and drops a seeded share.
#include "pilot/udp_proxy.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

/// A UDP socket on a free loopback port.
class Socket {
public:
    Socket() {
        socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = At(0);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Socket() { ::close(socket_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    static sockaddr_in At(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    std::uint16_t Port() const { return port_; }
    void SendTo(std::uint16_t port, const std::string& text) {
        const sockaddr_in to = At(port);
        ASSERT_EQ(::sendto(socket_, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(text.size()));
    }
    /// The next datagram and the port that it came from, waiting up to the real seconds given.
    std::optional<std::pair<std::string, std::uint16_t>> Receive(double seconds) {
        pollfd watched{socket_, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(seconds * 1000)) <= 0) return std::nullopt;
        char buffer[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t size = ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0) return std::nullopt;
        return std::pair{std::string(buffer, static_cast<std::size_t>(size)), ntohs(from.sin_port)};
    }

private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(UdpProxy, HoldsEachWayForItsDelayAndKeepsEveryClientAPeerOfItsOwn) {
    Socket server, alice, bruno;
    pilot::UdpProxy proxy(server.Port(), {.delay = 0.15, .loss = 0, .seed = 1});
    EXPECT_EQ(proxy.Address(), "127.0.0.1:" + std::to_string(proxy.Port()));

    const auto start = Clock::now();
    alice.SendTo(proxy.Port(), "from alice");
    bruno.SendTo(proxy.Port(), "from bruno");
    const auto first = server.Receive(2), second = server.Receive(2);
    ASSERT_TRUE(first && second);
    EXPECT_GE(Since(start), 0.15);
    EXPECT_EQ(first->first, "from alice");  // in the order sent
    EXPECT_EQ(second->first, "from bruno");
    EXPECT_NE(first->second, second->second) << "the server sees the two clients as one peer";
    for (const auto& seen : {first, second}) {
        EXPECT_NE(seen->second, alice.Port());
        EXPECT_NE(seen->second, bruno.Port());
    }
    EXPECT_EQ(proxy.Clients(), 2u);

    // --- Each answer goes back to the client that it is for, after the delay once more.
    const auto answered = Clock::now();
    server.SendTo(second->second, "to bruno");
    server.SendTo(first->second, "to alice");
    const auto toBruno = bruno.Receive(2), toAlice = alice.Receive(2);
    ASSERT_TRUE(toBruno && toAlice);
    EXPECT_GE(Since(answered), 0.15);
    EXPECT_LT(Since(start), 1.0);
    EXPECT_EQ(toBruno->first, "to bruno");
    EXPECT_EQ(toAlice->first, "to alice");
    EXPECT_EQ(toAlice->second, proxy.Port());
    EXPECT_FALSE(alice.Receive(0.3)) << "a client got another's answer";
    EXPECT_EQ(proxy.Relayed(), 4u);
    EXPECT_EQ(proxy.Dropped(), 0u);
}

/// The numbers of the datagrams that pass a proxy of that seed and 5 % loss, of 2000 sent.
std::set<int> Passing(std::uint64_t seed) {
    Socket server, client;
    pilot::UdpProxy proxy(server.Port(), {.delay = 0, .loss = 0.05, .seed = seed});
    std::set<int> passed;
    for (std::uint64_t batch = 0; batch < 40; ++batch) {  // batches small enough for the sockets' buffers
        for (std::uint64_t i = 0; i < 50; ++i) client.SendTo(proxy.Port(), std::to_string(batch * 50 + i));
        // Every one of the batch relayed or dropped, and every one relayed taken, however slow the machine.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (proxy.Relayed() + proxy.Dropped() < (batch + 1) * 50 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (passed.size() < proxy.Relayed())
            if (const auto got = server.Receive(2))
                passed.insert(std::stoi(got->first));
            else
                break;
    }
    EXPECT_EQ(proxy.Relayed(), passed.size());
    EXPECT_EQ(proxy.Dropped(), 2000 - passed.size());
    return passed;
}

TEST(UdpProxy, DropsASeededShare) {
    const std::set<int> passed = Passing(7);
    EXPECT_GT(passed.size(), 2000u - 150u);  // 100 lost on the mean, a few tens either way
    EXPECT_LT(passed.size(), 2000u - 50u);
    EXPECT_EQ(Passing(7), passed) << "the same seed lost other datagrams";
    EXPECT_NE(Passing(8), passed);
}

TEST(UdpProxy, RefusesALossOutsideZeroToOneOrANegativeDelay) {
    for (const pilot::ProxyOptions options : {pilot::ProxyOptions{.delay = 0, .loss = 1.5, .seed = 1},
                                              pilot::ProxyOptions{.delay = 0, .loss = -0.1, .seed = 1},
                                              pilot::ProxyOptions{.delay = -1, .loss = 0, .seed = 1}})
        EXPECT_THROW(pilot::UdpProxy(9, options), pilot::ProxyError);
}

}  // namespace
