#include "engine/net/http_client.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

/// A web server of the test on a loopback port of its own: "/" answers with a header of its own, "/slow"
/// after half a second.
class HttpClientTest : public testing_support::EngineTest {
protected:
    HttpClientTest() {
        server_.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Greyfen", "hello");
            response.set_content("body", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            response.status = 404;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpClientTest() override {
        server_.stop();
        thread_.join();
    }

    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    /// Runs frames until the reply came or a few real seconds passed.
    std::optional<engine::HttpReply> Wait(const engine::HttpRequest& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!request.Done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request.Reply();
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

/// Runs one GET in a task of its own and keeps the reply.
class Asker final : public engine::Component {
public:
    std::string address;
    std::optional<engine::HttpReply> reply;
    int framesAfterStart = 0;

protected:
    void Start() override { StartTask(Ask()); }
    void Update() override { ++framesAfterStart; }

private:
    engine::Task<> Ask() { reply = co_await engine::HttpGet(address); }
};

TEST_F(HttpClientTest, AGetRunsBesideTheFramesAndItsReplyComesOnTheMainThread) {
    engine::HttpRequest slow(Address("/slow"));
    Frame();
    EXPECT_FALSE(slow.Done()) << "the frame did not wait for the server";
    const auto late = Wait(slow);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->answered);
    EXPECT_EQ(late->status, 404) << "any status is an answer";

    auto& asker = scene_->CreateObject("Asker").AddComponent<Asker>();
    asker.address = Address("/");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!asker.reply && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(asker.reply);
    EXPECT_EQ(asker.reply->status, 200);
    EXPECT_EQ(asker.reply->body, "body");
    EXPECT_EQ(asker.reply->Header("x-greyfen"), "hello") << "header names in any case";
    EXPECT_EQ(asker.reply->Header("X-GREYFEN"), "hello");
    EXPECT_FALSE(asker.reply->Header("date-of-nothing"));
}

TEST_F(HttpClientTest, NoServerOrNoAddressIsAReplyWithoutAnAnswer) {
    for (const std::string& address : {std::string("http://127.0.0.1:1/"), std::string("127.0.0.1/no-scheme")}) {
        SCOPED_TRACE(address);
        engine::HttpRequest request(address, std::chrono::milliseconds(500));
        const auto reply = Wait(request);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->answered);
        EXPECT_FALSE(reply->error.empty());
        EXPECT_TRUE(reply->headers.empty());
    }
}

}  // namespace
