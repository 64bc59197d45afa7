/*
 * Stands between a client and a server on loopback with two UDP sockets, one facing each, so that
 * a test can stop the traffic without either end closing. Nothing moves by itself: each call of
 * Pump first carries what the client sent to the server, then the server's answers back.
 */
#include "engine/net/udp_cable.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

}  // namespace

UdpCable::UdpCable(std::uint16_t serverPort) {
    static_assert(sizeof(client_) >= sizeof(sockaddr_in));
    front_ = socket(AF_INET, SOCK_DGRAM, 0);
    back_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = Loopback(0);
    const sockaddr_in server = Loopback(serverPort);
    if (front_ < 0 || back_ < 0 || bind(front_, reinterpret_cast<sockaddr*>(&any), sizeof(any)) != 0 ||
        connect(back_, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) != 0)
        throw std::runtime_error("no loopback sockets for a cable");
    // The bind asked for port 0, so the system picked a free one; it must be read back before Port
    // can tell the client where to connect.
    socklen_t length = sizeof(any);
    getsockname(front_, reinterpret_cast<sockaddr*>(&any), &length);
    port_ = ntohs(any.sin_port);
}

UdpCable::~UdpCable() {
    if (front_ >= 0) close(front_);
    if (back_ >= 0) close(back_);
}

void UdpCable::Pump() {
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t size =
            recvfrom(front_, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
        // An empty datagram gives 0 and is still passed on; a negative result, as when nothing
        // waits, ends the loop.
        if (size < 0) break;
        std::memcpy(client_, &from, sizeof(from));
        haveClient_ = true;
        // A cut cable still reads and drops, so the queue is emptied.
        if (!cut_) send(back_, buffer.data(), static_cast<std::size_t>(size), 0);
    }
    for (;;) {
        const ssize_t size = recv(back_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (size < 0) break;
        if (!cut_ && haveClient_)
            sendto(front_, buffer.data(), static_cast<std::size_t>(size), 0, reinterpret_cast<sockaddr*>(client_),
                   sizeof(sockaddr_in));
    }
}

}  // namespace testing_support
