/*
 * Relays datagrams between clients and one server on a single thread, which sleeps in poll until
 * something arrives, a held datagram falls due or the destructor writes to the wake pipe. An
 * arriving datagram is either dropped at once or copied into one queue shared by both directions,
 * and is sent on when its delay has passed. The client table and the queue live inside Run and
 * need no lock; the counters are atomic because other threads may read them meanwhile.
 */
#include "pilot/udp_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <vector>

namespace pilot {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

/// A UDP socket bound to a free loopback port; its port goes to *port when asked.
int BoundSocket(std::uint16_t* port = nullptr) {
    // Non-blocking matters to Run, which reads a socket until recvfrom fails; a blocking one would
    // halt the thread there once it was empty.
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) throw ProxyError(std::string("proxy: no socket: ") + std::strerror(errno));
    // Port 0 lets the system choose; getsockname then overwrites the address with the port really
    // bound.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(socket);
        throw ProxyError(std::string("proxy: cannot bind on loopback: ") + std::strerror(error));
    }
    if (port) *port = ntohs(address.sin_port);
    return socket;
}

/// One way of the link: its own draws, so that its drops do not hang on what passes the other way.
class Spoiler {
public:
    Spoiler(double loss, std::uint64_t seed) : loss_(loss), random_(seed) {}
    bool Drops() {
        // A draw in [0, 1) of its own making: the same on every standard library.
        const double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;
        // The draw is below 1, so a loss of 0 drops nothing and a loss of 1 drops everything.
        return draw < loss_;
    }

private:
    double loss_;
    std::mt19937_64 random_;
};

// A datagram waiting to be sent on. It owns a copy of the bytes, because the next receive
// overwrites the shared buffer.
struct Held {
    Clock::time_point due;
    int from;  ///< the socket that sends it on
    sockaddr_in to;
    std::vector<char> data;
};

}  // namespace

UdpProxy::UdpProxy(std::uint16_t serverPort, ProxyOptions options) : options_(options), serverPort_(serverPort) {
    // Written as negated ranges so that NaN, for which every comparison is false, is refused too.
    if (!(options_.loss >= 0 && options_.loss <= 1) || !(options_.delay >= 0))
        throw ProxyError("proxy: the loss is a share from 0 to 1 and the delay is not negative");
    listen_ = BoundSocket(&port_);
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        ::close(listen_);
        throw ProxyError(std::string("proxy: no pipe: ") + std::strerror(errno));
    }
    // Started last: Run uses the listening socket and the pipe from its first pass.
    thread_ = std::thread([this] { Run(); });
}

// The byte wakes poll even when it waits without a limit. The descriptors may be closed only after
// the join, as the thread uses them until then. Datagrams still held are discarded and enter
// neither counter.
UdpProxy::~UdpProxy() {
    const char stop = 's';
    [[maybe_unused]] const auto written = ::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::close(listen_);
}

std::string UdpProxy::Address() const { return "127.0.0.1:" + std::to_string(port_); }

void UdpProxy::Run() {
    const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.delay));
    const sockaddr_in server = Loopback(serverPort_);
    // Both ways have the same loss but different seeds, so they do not drop in step.
    Spoiler toServer(options_.loss, options_.seed), toClients(options_.loss, options_.seed ^ 0x9e3779b97f4a7c15ull);
    struct Client {
        int socket;
        sockaddr_in address;
    };
    // Holds indexes, which stay right when the vector grows and moves its elements; no client is
    // removed while Run lasts.
    std::map<std::uint64_t, std::size_t> byAddress;  ///< a client's address and port: its place in clients
    std::vector<Client> clients;
    std::deque<Held> held;  ///< in the order due: every datagram is held as long
    // Larger than any UDP payload over IPv4, so no datagram is cut short.
    std::vector<char> buffer(65536);

    const auto take = [&](int socket, sockaddr_in& from) -> ssize_t {
        socklen_t length = sizeof from;
        return ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    };
    const auto hold = [&](Spoiler& spoiler, int from, const sockaddr_in& to, ssize_t size) {
        if (spoiler.Drops()) {
            ++dropped_;
            return;
        }
        held.push_back({Clock::now() + delay, from, to, std::vector<char>(buffer.begin(), buffer.begin() + size)});
    };

    for (;;) {
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
        for (const Client& client : clients) watched.push_back({client.socket, POLLIN, 0});
        // With nothing held, poll waits without a time limit.
        int timeout = -1;
        if (!held.empty()) {
            // Rounded up, because rounding down would turn the last 0.4 ms into a timeout of 0 and
            // spin; as 1 ms it sleeps past the due time. An overdue datagram gives a negative
            // wait, raised to 0.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(held.front().due - Clock::now()).count();
            timeout = static_cast<int>(std::max<decltype(wait)>(0, wait));
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
        if (watched[0].revents) break;

        if (watched[1].revents & POLLIN) {
            sockaddr_in from{};
            for (ssize_t size; (size = take(listen_, from)) >= 0;) {
                // The 32-bit address sits above the 16-bit port, so two clients on one address
                // still differ. Both stay in network byte order, as the key is only compared.
                const std::uint64_t key = (std::uint64_t{from.sin_addr.s_addr} << 16) | from.sin_port;
                auto found = byAddress.find(key);
                if (found == byAddress.end()) {
                    int socket = -1;
                    try {
                        socket = BoundSocket();
                    } catch (const ProxyError&) {
                        // Out of sockets: this datagram is lost, and the client's next one tries again.
                        ++dropped_;
                        continue;
                    }
                    // The index is taken before the push_back that fills it: the first client gets
                    // 0 while the vector is still empty.
                    found = byAddress.emplace(key, clients.size()).first;
                    clients.push_back({socket, from});
                    ++clients_;
                }
                hold(toServer, clients[found->second].socket, server, size);
            }
        }
        // Those added above were not watched yet.
        for (std::size_t i = 0; i + 2 < watched.size(); ++i) {
            // The pipe and the listening socket come first in watched, so client i is at 2 + i. A
            // client added in this pass is polled from the next one.
            if (!(watched[2 + i].revents & POLLIN)) continue;
            sockaddr_in from{};
            // Datagrams from any sender but the server are read and discarded, without being
            // counted.
            for (ssize_t size; (size = take(clients[i].socket, from)) >= 0;)
                if (from.sin_port == server.sin_port && from.sin_addr.s_addr == server.sin_addr.s_addr)
                    hold(toClients, listen_, clients[i].address, size);
        }

        // One delay for all keeps the queue sorted by due time, so the loop can stop at the first
        // datagram that is not yet due.
        for (const auto now = Clock::now(); !held.empty() && held.front().due <= now; held.pop_front()) {
            const Held& out = held.front();
            // A full buffer on loopback is a loss like any other.
            if (::sendto(out.from, out.data.data(), out.data.size(), 0, reinterpret_cast<const sockaddr*>(&out.to),
                         sizeof out.to) >= 0)
                ++relayed_;
            else
                ++dropped_;
        }
    }
    for (const Client& client : clients) ::close(client.socket);
}

}  // namespace pilot
