/*
 * Keeps the room servers that run inside this process, keyed by UDP port, in one function-local
 * static that owns them. A request for a port looks there first, then tries to start a server, and
 * takes a port that is in use elsewhere as already served. One mutex guards the servers and the
 * web API settings. It stays held while servers start and stop, so callers wait for each other.
 */
#include "server/local_server.h"

#include "engine/services/log.h"
#include "server/room_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

namespace server {

namespace {

/// The servers that this process started, stopped when it ends.
struct LocalServers {
    // Statics are destroyed in the reverse order of their completed construction, so what is
    // touched in here is still there in the destructor.
    LocalServers() {
        // The log must outlive these servers, which may still write to it while they stop.
        engine::Log::Debug("local room servers ready");
        spdlog::default_logger();
    }
    ~LocalServers() { StopAll(); }

    // Takes no lock itself: StopLocalServers calls it with the mutex held, and a std::mutex must
    // not be locked twice by one thread.
    void StopAll() {
        for (auto& [port, running] : servers) running->Stop();
        servers.clear();
    }

    std::mutex mutex;
    std::map<std::uint16_t, std::unique_ptr<RoomServer>> servers;
    WebApiSettings webApi;
};

LocalServers& Local() {
    static LocalServers local;
    return local;
}

/// Whether something else holds a UDP port of 127.0.0.1.
bool PortTaken(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Only EADDRINUSE counts as taken; a bind that fails for another reason answers false. errno
    // is read before close can change it.
    const bool taken =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(socket);
    return taken;
}

engine::ServerAddress Loopback(std::uint16_t port) { return {"127.0.0.1", port}; }

}  // namespace

void SetLocalWebApi(WebApiSettings settings) {
    LocalServers& local = Local();
    const std::lock_guard lock(local.mutex);
    local.webApi = std::move(settings);
}

std::optional<engine::ServerAddress> EnsureLocalServer(std::uint16_t port) {
    LocalServers& local = Local();
    const std::lock_guard lock(local.mutex);
    // Port 0 asks for any free port, so it matches no running server and each such call starts
    // another.
    if (port != 0 && local.servers.contains(port)) return Loopback(port);
    for (const std::uint16_t httpPort : {engine::protocol::kDefaultHttpPort, std::uint16_t{0}}) {
        RoomServerOptions options;
        options.bindAddress = "127.0.0.1";
        options.port = port;
        options.httpPort = httpPort;
        options.webApi = local.webApi;
        options.webApi.welcomeCode = true;
        auto server = std::make_unique<RoomServer>(options);
        const StartResult started = server->StartInBackground();
        if (started) {
            // Keyed by the port that was bound, which differs from the requested one when that was
            // 0.
            local.servers.emplace(started.ports.udp, std::move(server));
            engine::Log::Info("a room server runs inside the game on 127.0.0.1:{}", started.ports.udp);
            return Loopback(started.ports.udp);
        }
        // Another HTTP port cannot help when the UDP port failed, so only other failures go on to
        // the second round.
        if (started.failure == StartResult::Failure::udp) {
            if (PortTaken(port)) return Loopback(port);  // another copy of the game, or a server
            engine::Log::Warning("no room server can run here: {}", started.error);
            return std::nullopt;
        }
    }
    engine::Log::Warning("no room server can run here: no HTTP port to be had");
    return std::nullopt;
}

void StopLocalServers() {
    LocalServers& local = Local();
    const std::lock_guard lock(local.mutex);
    local.StopAll();
}

}  // namespace server
