#include "server/http_front.h"

#include "server/webapi/web_api.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace server {

namespace {
constexpr int kThreads = 2;
/// How long a stop waits for the requests under way.
constexpr auto kStopWait = std::chrono::seconds(1);

/// Whether the request target names one of the web API's requests: its first segment, decoded.
bool IsWebApiRequest(std::string_view target) {
    target = target.substr(0, target.find_first_of("?#"));
    const auto word = WebApi::SplitPath(target.substr(0, target.find('/', 1)));
    return word && word->size() == 1 &&
           (word->front() == "GetCertainPromocodeWithGameName" || word->front() == "RegPromoUse");
}
}  // namespace

/// What the answering threads share with the front, which may go before the last of them ends.
struct HttpFront::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    const WallClock* clock = nullptr;  ///< nothing once stopped
    bool listening = false;
};

HttpFront::HttpFront(const WallClock& clock)
    : shared_(std::make_shared<Shared>()), server_(std::make_shared<httplib::Server>()) {
    shared_->clock = &clock;
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // The library's default shares the port with any other listener on it; a taken port must fail instead.
    server_->set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_->set_keep_alive_timeout(5);
    server_->set_read_timeout(5);
    server_->Get("/", [shared = shared_](const httplib::Request&, httplib::Response& response) {
        const std::lock_guard lock(shared->mutex);
        if (!shared->clock) {
            response.status = 503;
            return;
        }
        response.set_header("Date", FormatHttpDate(shared->clock->Now()));
        response.set_content("", "text/plain");
    });
}

HttpFront::~HttpFront() { Stop(); }

void HttpFront::ServeWebApi(std::shared_ptr<WebApi> api) {
    // Picked before the routes, by plain splitting: a route's pattern is matched by a regex engine that recurses
    // for every character of the path, so a long path could overflow the stack. The web API reads the target as
    // it came, split before it is decoded.
    server_->set_pre_routing_handler(
        [api = std::move(api)](const httplib::Request& request, httplib::Response& response) {
            using Outcome = httplib::Server::HandlerResponse;
            if ((request.method != "GET" && request.method != "HEAD") || !IsWebApiRequest(request.target))
                return Outcome::Unhandled;
            const WebAnswer answer = api->Answer(request.target);
            response.status = answer.status;
            response.set_content(answer.body, answer.contentType);
            return Outcome::Handled;
        });
}

std::optional<std::uint16_t> HttpFront::Start(const std::string& address, std::uint16_t port) {
    int bound = port;
    if (port == 0) {
        bound = server_->bind_to_any_port(address);
        if (bound <= 0) return std::nullopt;
    } else if (!server_->bind_to_port(address, port)) {
        return std::nullopt;
    }
    shared_->listening = true;
    // The thread keeps the server for as long as it runs, which may be past the front's end.
    thread_ = std::thread([server = server_, shared = shared_] {
        server->listen_after_bind();
        const std::lock_guard lock(shared->mutex);
        shared->listening = false;
        shared->ended.notify_all();
    });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return static_cast<std::uint16_t>(bound);
}

void HttpFront::Stop() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(shared_->mutex);
    shared_->clock = nullptr;
    lock.unlock();
    server_->stop();
    lock.lock();
    const bool ended = shared_->ended.wait_for(lock, kStopWait, [&] { return !shared_->listening; });
    lock.unlock();
    if (ended) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

}  // namespace server
