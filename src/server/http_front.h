#pragma once

#include "server/wall_clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

/// The server's HTTP side, on threads of its own: GET "/" answers with the server's date; nothing else is
/// there yet.
class HttpFront {
public:
    explicit HttpFront(const WallClock& clock);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Binds the address and port (0: any free one) and starts answering; the bound port, or nothing.
    std::optional<std::uint16_t> Start(const std::string& address, std::uint16_t port);
    void Stop();

private:
    const WallClock& clock_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
};

}  // namespace server
