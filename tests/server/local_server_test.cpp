#include "server/local_server.h"

#include "raw_peer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using server_testing::RawPeer;
namespace protocol = engine::protocol;

/// A UDP socket on a port of loopback that the system picked, held for as long as it lives.
class HeldPort {
public:
    HeldPort() : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~HeldPort() { Release(); }
    void Release() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }
    std::uint16_t Port() const { return port_; }

private:
    int socket_;
    std::uint16_t port_ = 0;
};

bool Welcomed(std::uint16_t port, std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    RawPeer peer(port);
    if (!peer.WaitConnected(timeout)) return false;
    peer.Send(protocol::Hello{protocol::kVersion, "104", "", "Ann"});
    const auto welcome = peer.Receive();
    return welcome && std::holds_alternative<protocol::Welcome>(*welcome);
}

TEST(LocalServerTest, RunsAServerInThisProcessOnAFreePortAndUsesATakenOneAsItIs) {
    HeldPort free;
    const std::uint16_t port = free.Port();
    free.Release();
    const auto started = server::EnsureLocalServer(port);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->host, "127.0.0.1");
    EXPECT_EQ(started->port, port);
    EXPECT_TRUE(Welcomed(port));
    const auto again = server::EnsureLocalServer(port);  // the one already running here
    ASSERT_TRUE(again);
    EXPECT_EQ(again->port, port);

    HeldPort taken;  // as another copy of the game would hold it
    const auto found = server::EnsureLocalServer(taken.Port());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->port, taken.Port());
    EXPECT_FALSE(Welcomed(taken.Port(), std::chrono::milliseconds(300)));  // nothing was started there

    server::StopLocalServers();
    EXPECT_FALSE(Welcomed(port, std::chrono::milliseconds(300)));
    const auto restarted = server::EnsureLocalServer(port);  // a later call starts one again
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(Welcomed(port));
    server::StopLocalServers();  // before the process's statics go, while another program may still call
}

}  // namespace
