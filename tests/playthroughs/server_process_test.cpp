// A server program under a test, against a stand-in script that prints what a listening server prints.
#include "pilot/server_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using ::testing::HasSubstr;

constexpr const char* kStandIn = GREYFEN_LISTENING_STAND_IN;

// A server started again where the last one was: the port given takes the place of a free one.
TEST(ServerProcess, APortAmongTheExtrasTakesThePlaceOfAFreeOne) {
    pilot::ServerProcess server(kStandIn, {}, {"--port", "7311"});
    EXPECT_EQ(server.Lines().front(),
              "started with --bind 127.0.0.1 --http-port 0 --data-dir " + server.DataDir().string() + " --port 7311");
}

TEST(ServerProcess, StartsOnLoopbackWithSystemPortsAndEndsOnSigterm) {
    std::filesystem::path dataDir;
    {
        pilot::ServerProcess server(kStandIn, {}, {"--motd", "hello there"});
        dataDir = server.DataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dataDir));
        EXPECT_EQ(server.UdpPort(), 40101);
        EXPECT_EQ(server.HttpPort(), 40102);
        EXPECT_EQ(server.Address(), "127.0.0.1:40101");
        EXPECT_EQ(server.Lines().front(), "started with --bind 127.0.0.1 --port 0 --http-port 0 --data-dir " +
                                              dataDir.string() + " --motd hello there");
        EXPECT_THAT(server.WaitForLine("idle", 10), "idle");
        EXPECT_TRUE(server.Running());
        EXPECT_EQ(server.Terminate(), 3);
        EXPECT_FALSE(server.Running());
        EXPECT_THAT(server.WaitForLine("stopping", 10), "stopping on TERM");
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir));  // its own temporary folder
}

TEST(ServerProcess, AChattyServerNeverWaitsOnItsOutput) {
    pilot::ServerProcess server(kStandIn, {}, {"--chatter", "5000"});  // far more than a pipe holds
    // Nothing reads here while it prints: it finishes all the same.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(server.DataDir() / "chattered") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(server.DataDir() / "chattered"));
    // Lines are found in turn, each call after the line the last one found.
    EXPECT_THAT(server.WaitForLine("chatter ", 10), HasSubstr("chatter 0 "));
    EXPECT_THAT(server.WaitForLine("chatter ", 10), HasSubstr("chatter 1 "));
    EXPECT_THAT(server.WaitForLine("chatter 4999", 10), HasSubstr("chatter 4999 "));
    server.Kill();
    EXPECT_FALSE(server.Running());
    EXPECT_GE(server.Lines().size(), 5002u);
    try {
        server.WaitForLine("chatter 0 ", 10);
        FAIL() << "a line was found twice";
    } catch (const pilot::ServerError& error) {
        EXPECT_THAT(error.what(), HasSubstr("ended (signal 9"));
    }
}

TEST(ServerProcess, AServerThatDoesNotListenSaysWhy) {
    struct Case {
        const char* what;
        const char* program;
        const char* argument;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"it ends first", kStandIn, "--fail", {"ended (exit code 7)", "cannot listen: the port is taken"}},
        {"it stays mute", kStandIn, "--mute", {"no line with \"listening udp \" within", "started with"}},
        {"it is not there", "/nonexistent/stand-in", "--fail", {"cannot start /nonexistent/stand-in"}},
    };
    for (const Case& test : cases) {
        try {
            pilot::ServerProcess server(test.program, {}, {test.argument}, 0.5);
            ADD_FAILURE() << test.what << ": it started";
        } catch (const pilot::ServerError& error) {
            for (const char* expected : test.expected) EXPECT_THAT(error.what(), HasSubstr(expected)) << test.what;
        }
    }
}

}  // namespace
