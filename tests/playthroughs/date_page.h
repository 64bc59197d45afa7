#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace playthrough {

/// A web page on loopback whose "date" header says what the test wants, for the game's clock to ask.
class DatePage {
public:
    explicit DatePage(std::string date) {
        server_.Get(
            "/", [date](const httplib::Request&, httplib::Response& response) { response.set_header("Date", date); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DatePage() {
        server_.stop();
        thread_.join();
    }
    DatePage(const DatePage&) = delete;
    DatePage& operator=(const DatePage&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace playthrough
