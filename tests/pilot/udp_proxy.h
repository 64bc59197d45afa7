#pragma once

#include "pilot/pilot.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace pilot {

/// The proxy could not open or bind its sockets.
class ProxyError : public PilotError {
public:
    using PilotError::PilotError;
};

/// How a UdpProxy spoils the link.
struct ProxyOptions {
    /// Real seconds that every datagram is held, each way.
    double delay = 0.150;
    /// The share of datagrams dropped, each way, from 0 to 1.
    double loss = 0.05;
    /// Seeds the drops: a direction that carries the same datagrams in the same order loses the same ones.
    std::uint64_t seed = 1;
};

/// A UDP relay on loopback in front of a server on loopback, which holds every datagram for a fixed delay and
/// drops a seeded share of them, each way. Each client that sends to it gets a socket of its own toward the
/// server, so that the server sees every client as a peer of its own, and what the server sends back on that
/// socket goes to that client alone. A thread of its own relays; the proxy stops it when it ends.
class UdpProxy {
public:
    /// Listens on 127.0.0.1 on a port that the system picks, relaying to 127.0.0.1:serverPort.
    UdpProxy(std::uint16_t serverPort, ProxyOptions options);
    ~UdpProxy();
    UdpProxy(const UdpProxy&) = delete;
    UdpProxy& operator=(const UdpProxy&) = delete;

    std::uint16_t Port() const { return port_; }
    /// "127.0.0.1:PORT", as a game's --server option takes it.
    std::string Address() const;

    /// Datagrams relayed and dropped so far, both ways together.
    std::uint64_t Relayed() const { return relayed_; }
    std::uint64_t Dropped() const { return dropped_; }
    /// The clients that it has seen.
    std::size_t Clients() const { return clients_; }

private:
    void Run();

    ProxyOptions options_;
    std::uint16_t serverPort_ = 0;
    std::uint16_t port_ = 0;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<std::uint64_t> relayed_{0}, dropped_{0};
    std::atomic<std::size_t> clients_{0};
    std::thread thread_;
};

}  // namespace pilot
