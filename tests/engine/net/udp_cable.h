#pragma once

#include <cstdint>

namespace testing_support {

/// A stretch of cable on loopback between one client and a server: datagrams pass both ways while the test
/// pumps it, and none at all once it is cut, as when a server's machine goes dark without a word.
class UdpCable {
public:
    explicit UdpCable(std::uint16_t serverPort);
    ~UdpCable();
    UdpCable(const UdpCable&) = delete;
    UdpCable& operator=(const UdpCable&) = delete;

    /// Where the client connects instead of the server.
    std::uint16_t Port() const { return port_; }
    /// Passes on what waits at either end, without waiting.
    void Pump();
    void Cut() { cut_ = true; }

private:
    int front_ = -1;  // the client's side
    int back_ = -1;   // the server's side
    std::uint16_t port_ = 0;
    bool cut_ = false;
    bool haveClient_ = false;
    unsigned char client_[16] = {};  // the client's address, as the socket gave it
};

}  // namespace testing_support
