/*
 * Runs the engine's HTTP requests against real servers on the loopback address, each listening on
 * a thread of its own. The test thread drives frames while a request is under way and then looks
 * at the reply, either by polling an HttpRequest or through a component whose task awaits HttpGet.
 * An HTTP status such as 404 counts as an answer, while a failed connection or a refused
 * certificate gives a reply with an error text and no answer. Waiting is bounded by real time, so
 * a lost reply fails a test and does not hang it.
 */
#include "engine/net/http_client.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

/// A web server of the test on a loopback port of its own: "/" answers with a header of its own, "/slow"
/// after half a second.
class HttpClientTest : public testing_support::EngineTest {
protected:
    // Binds before the thread starts, so that the port is known to the test. listen_after_bind()
    // blocks until the server is stopped and therefore needs the thread, and the constructor
    // returns only once the server runs.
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
    // stop() makes listen_after_bind() return, without which join() would wait for ever. The join
    // has to come before the members go, since the thread uses server_ and destroying a joinable
    // std::thread ends the program.
    ~HttpClientTest() override {
        server_.stop();
        thread_.join();
    }

    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    /// Runs frames until the reply came or a few real seconds passed.
    std::optional<engine::HttpReply> Wait(const engine::HttpRequest& request) {
        // Taken from the steady clock, as the server works in real time whatever the engine's
        // clock says. Callers assert that the optional holds a reply, which is where running out
        // of time shows.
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
    // Empty until the awaited request is over, so it also tells the test when to stop running
    // frames.
    std::optional<engine::HttpReply> reply;
    int framesAfterStart = 0;

protected:
    // Reads the address when it runs, so the test fills it in right after AddComponent and before
    // the next frame.
    void Start() override { StartTask(Ask()); }
    void Update() override { ++framesAfterStart; }

private:
    engine::Task<> Ask() { reply = co_await engine::HttpGet(address); }
};

TEST_F(HttpClientTest, AGetRunsBesideTheFramesAndItsReplyComesOnTheMainThread) {
    // The server holds this reply back for 500 ms, far longer than one frame should take, so the
    // request must still be open after Frame().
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
    // Nothing is expected to listen on port 1, so the first address fails on connecting. The
    // second has no scheme and fails as an address. Both have to end as a finished reply, not as a
    // request that never gets done.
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

/// A certificate for 127.0.0.1 that signs itself, as a server that nobody vouches for would show.
struct SelfSigned {
    // Valid from a minute ago for an hour from now. Subject and issuer are the same name, and the
    // certificate is signed with the key it contains. Signing comes last because the signature
    // covers the fields set before it.
    SelfSigned() : key(EVP_EC_gen("P-256")), certificate(X509_new()) {
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    // The certificate holds its own reference to the key, so each of the two is released once
    // here.
    ~SelfSigned() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key;
    X509* certificate;
};

TEST_F(HttpClientTest, AnHttpsServerWhoseCertificateNobodyVouchesForIsRefused) {
    // Declared before the server, and so destroyed after it.
    const SelfSigned made;
    httplib::SSLServer secure(made.certificate, made.key);
    ASSERT_TRUE(secure.is_valid());
    secure.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread thread([&secure] { secure.listen_after_bind(); });
    while (!secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const std::string address = "https://127.0.0.1:" + std::to_string(port);
    engine::HttpRequest request(address + "/", std::chrono::milliseconds(2000));
    const auto reply = Wait(request);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->answered);
    EXPECT_TRUE(reply->body.empty());
    EXPECT_FALSE(reply->error.empty());

    // The same server answers a client that does not check: the refusal was the certificate's.
    httplib::Client careless(address);
    careless.enable_server_certificate_verification(false);
    const auto answer = careless.Get("/");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "secret");
    // Ends the blocking listen call, so that the join below can return.
    secure.stop();
    thread.join();
}

}  // namespace
