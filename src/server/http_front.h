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

class WebApi;

/// The server's HTTP side, on threads of its own: GET "/" answers with the server's date, and the web API's
/// requests go to the web API when it has one.
class HttpFront {
public:
    explicit HttpFront(const WallClock& clock);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Answers the web API's requests from now on; before Start.
    void ServeWebApi(std::shared_ptr<WebApi> api);
    /// Binds the address and port (0: any free one) and starts answering; the bound port, or nothing.
    std::optional<std::uint16_t> Start(const std::string& address, std::uint16_t port);
    /// Stops answering. Requests under way get a moment to end; one that a client keeps from ending (a byte at a
    /// time, say) is left to end on its own, without the clock, rather than holding up the stop.
    void Stop();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<httplib::Server> server_;
    std::thread thread_;
};

}  // namespace server
