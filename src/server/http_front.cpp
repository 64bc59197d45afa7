#include "server/http_front.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

namespace server {

namespace {
constexpr int kThreads = 2;
}

HttpFront::HttpFront(const WallClock& clock) : clock_(clock), server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // The library's default shares the port with any other listener on it; a taken port must fail instead.
    server_->set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_->set_keep_alive_timeout(5);
    server_->set_read_timeout(5);
    server_->Get("/", [this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", FormatHttpDate(clock_.Now()));
        response.set_content("", "text/plain");
    });
}

HttpFront::~HttpFront() { Stop(); }

std::optional<std::uint16_t> HttpFront::Start(const std::string& address, std::uint16_t port) {
    int bound = port;
    if (port == 0) {
        bound = server_->bind_to_any_port(address);
        if (bound <= 0) return std::nullopt;
    } else if (!server_->bind_to_port(address, port)) {
        return std::nullopt;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return static_cast<std::uint16_t>(bound);
}

void HttpFront::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

}  // namespace server
