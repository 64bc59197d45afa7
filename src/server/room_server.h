#pragma once

#include "engine/net/protocol.h"
#include "server/room_server_core.h"
#include "server/server_limits.h"
#include "server/wall_clock.h"
#include "server/webapi/web_api.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace server {

struct RoomServerOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = engine::protocol::kDefaultPort;          ///< UDP; 0: any free port
    std::uint16_t httpPort = engine::protocol::kDefaultHttpPort;  ///< 0: any free port
    std::filesystem::path dataDir;                                ///< made when missing; empty: none
    ServerLimits limits;
    /// The web API over the promo codes of dataDir's "promocodes.sqlite" (in memory without a data folder).
    WebApiSettings webApi;
    const WallClock* wallClock = nullptr;  ///< the date that HTTP answers tell; nullptr: the system's
};

struct ServerPorts {
    std::uint16_t udp = 0;
    std::uint16_t http = 0;
};

struct StartResult {
    enum class Failure { none, udp, http, dataDir };
    Failure failure = Failure::none;
    std::string error;  ///< why, for a person
    ServerPorts ports;  ///< the bound ports when it started
    explicit operator bool() const { return failure == Failure::none; }
};

/// The room server on the network: RoomServerCore and the chat's ChatServerCore behind one ENet host (one
/// thread), and the HTTP side (threads of its own). Start binds; Run serves until Stop, which any thread may call.
class RoomServer {
public:
    explicit RoomServer(RoomServerOptions options = {});
    /// Stops, disconnects every peer and joins the threads.
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Binds the UDP and HTTP ports and makes the data folder; on a failure nothing stays bound.
    StartResult Start();
    /// Serves on the calling thread until Stop(), then disconnects every peer.
    void Run();
    /// Start, then Run on a thread of the server's own.
    StartResult StartInBackground();
    /// Asks Run to end; safe from any thread and from a signal-waiting one.
    void Stop();
    /// Waits for the background thread, once it has ended.
    void Join();

    /// What the server has done and holds, as of a few milliseconds ago; safe from any thread.
    ServerCounters Counters() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ServerPorts ports_;
    std::thread thread_;
};

}  // namespace server
