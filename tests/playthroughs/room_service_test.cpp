// The room service in play: a real server program and three game processes in the test yard "NetYard",
// driven by taps on its desk and read back through the "net" and "tokens" queries. They create and join a
// room, call and stream; a late joiner gets the same objects and buffered calls; the master is killed and
// play goes on; the server is killed and each client hears a time-out.
#include "pilot/crew.h"
#include "pilot/server_process.h"
#include "playthrough_start.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::IsSupersetOf;

/// Game seconds of slack over the client's time-out: the last word from the server may come a slice or two
/// before it goes.
constexpr double kTimeoutSlack = 1;
/// How far a remote copy may trail its controller's token, in world units: half a second of the token's
/// travel (it circles at 2 units a second), where the streaming interval, the way through the server and the
/// smoothing take about a quarter of one. Well under the distance at which a copy snaps.
constexpr float kNear = 1.0f;
/// Game seconds within which something that the server relays at once must have arrived.
constexpr double kSoon = 5;
/// A killed client leaves the room only when the server's link to it times out, after a few real seconds,
/// however many game seconds the crew runs meanwhile: that wait is bounded in real time instead.
constexpr double kServerNoticesReal = 30;

json Heard(const std::string& method, const std::string& argument, int sender, bool replay, bool beforeStart) {
    return {{"method", method},
            {"argument", argument},
            {"sender", sender},
            {"replay", replay},
            {"beforeStart", beforeStart}};
}

bool Journaled(const json& net, const std::string& line) {
    const auto& journal = net["journal"];
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

std::vector<std::string> Journal(const json& net) { return net["journal"].get<std::vector<std::string>>(); }

glm::vec2 PositionOf(const json& token) {
    return {token["position"][0].get<float>(), token["position"][1].get<float>()};
}

class RoomServicePlaythrough : public ::testing::Test {
protected:
    RoomServicePlaythrough() {
        std::random_device seed;
        logs_ = std::filesystem::temp_directory_path() / ("greyfen-room-service-" + std::to_string(seed()));
        std::filesystem::create_directories(logs_);
    }

    ~RoomServicePlaythrough() override {
        std::error_code ignored;
        std::filesystem::remove_all(logs_, ignored);
    }

    /// A game process in the yard, playing against the test's server; its log goes to a file of the test's.
    std::size_t Join(const std::string& name, std::uint64_t seed) {
        pilot::MemberOptions options;
        options.name = name;
        options.pilot.contentDir = GREYFEN_CONTENT_DIR;
        options.pilot.extraContentDir = GREYFEN_TEST_CONTENT_DIR;
        options.pilot.scene = "NetYard";
        options.pilot.seed = seed;
        options.pilot.size = {320, 180};  // small frames draw fast; taps work on the canvas all the same
        options.pilot.drawEvery = playthrough::kDrawEvery;
        options.pilot.gameArguments = {"--server", server_.Address()};
        options.stderrFile = logs_ / (name + ".log");
        const std::size_t member = crew_.Add(options);
        logFiles_.push_back(options.stderrFile);
        return member;
    }

    void Tap(std::size_t member, const std::string& control) {
        ASSERT_EQ(crew_.Send(member, "tap " + control), std::vector<std::string>{"ok"})
            << crew_.Name(member) << " taps " << control;
    }

    json Net(std::size_t member) { return crew_.State(member, "net"); }
    json Tokens(std::size_t member) { return crew_.State(member, "tokens"); }

    json WaitNet(std::size_t member, const pilot::Crew::Predicate& done, double timeout = kSoon) {
        return crew_.WaitUntil(member, "net", done, timeout);
    }
    json WaitJournal(std::size_t member, const std::string& line, double timeout = kSoon) {
        return WaitNet(
            member, [&](const json& net) { return Journaled(net, line); }, timeout);
    }
    /// Waits on what the server notices by its real-time watch of its peers.
    json WaitJournalReal(std::size_t member, const std::string& line) {
        return crew_.WaitUntil(
            member, "net", [&](const json& net) { return Journaled(net, line); }, 1e6, 0.05, kServerNoticesReal);
    }
    json WaitTokens(std::size_t member, const std::vector<std::string>& ids, double timeout = kSoon) {
        return crew_.WaitUntil(
            member, "tokens",
            [&](const json& tokens) {
                return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return tokens.contains(id); });
            },
            timeout);
    }

    /// Over a couple of game seconds, the follower's copy of a token keeps near the driver's own and moves.
    void ExpectFollows(std::size_t follower, std::size_t driver, const std::string& id) {
        SCOPED_TRACE(crew_.Name(follower) + "'s copy of " + id + " after " + crew_.Name(driver) + "'s");
        crew_.Step(1);
        glm::vec2 first{};
        float furthest = 0;
        for (int sample = 0; sample < 8; ++sample) {
            crew_.Step(0.25);
            const glm::vec2 own = PositionOf(Tokens(driver)[id]);
            const glm::vec2 copy = PositionOf(Tokens(follower)[id]);
            EXPECT_LT(glm::distance(own, copy), kNear) << "at " << crew_.Time() << " s";
            if (sample == 0) first = copy;
            furthest = std::max(furthest, glm::distance(first, copy));
        }
        EXPECT_GT(furthest, 1.0f) << "the copy stands still";
    }

    /// Every line that a member logged as an error: there must be none.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& file : logFiles_) {
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);)
                if (line.find("[error]") != std::string::npos) errors.push_back(file.stem().string() + ": " + line);
        }
        return errors;
    }

    std::filesystem::path logs_;
    std::vector<std::filesystem::path> logFiles_;
    pilot::ServerProcess server_{GREYFEN_SERVER_BINARY};
    pilot::Crew crew_{GREYFEN_PILOT_BINARY};
};

TEST_F(RoomServicePlaythrough, PlayersMeetCallAndStreamAndPlayOutlivesTheMasterButNotTheServer) {
    const auto started = std::chrono::steady_clock::now();
    // All three load side by side; C waits in the yard until it joins late.
    const std::size_t a = Join("A", 101), b = Join("B", 202), c = Join("C", 303);

    // --- a. A makes the room and its token; B joins and gets what the room kept.
    Tap(a, "Connect");
    WaitNet(a, [](const json& net) { return net["ready"] == true; });
    Tap(a, "Create");
    json netA = WaitNet(a, [](const json& net) { return net["inRoom"] == true; });
    EXPECT_EQ(netA["room"], "Yard");
    EXPECT_EQ(netA["number"], 1);
    EXPECT_EQ(netA["master"], true);
    EXPECT_THAT(Journal(netA), IsSupersetOf({"connected", "ready", "created", "joined Yard"}));

    Tap(a, "Spawn");
    Tap(a, "Ring");   // buffered
    Tap(a, "Paint");  // red, superseded by...
    Tap(a, "Paint");  // ...green
    const json tokensA = Tokens(a);
    ASSERT_TRUE(tokensA.contains("10001")) << tokensA.dump();
    const json ownA = tokensA["10001"];
    EXPECT_EQ(ownA["owner"], 1);
    EXPECT_EQ(ownA["mine"], true);
    EXPECT_EQ(ownA["creator"], 1);
    EXPECT_EQ(ownA["colour"], "green");
    // The caller runs its own calls at once, live.
    EXPECT_EQ(ownA["heard"], json::array({Heard("Ring", "1", 1, false, false), Heard("Paint", "red", 1, false, false),
                                          Heard("Paint", "green", 1, false, false)}));

    // A superseding call leaves with the next network tick: B comes once the paint has left, so that the room
    // holds it for B.
    crew_.WaitUntil(
        a, "traffic", [](const json& traffic) { return traffic["sent"].contains("Paint"); }, kSoon);

    Tap(b, "Connect");
    WaitNet(b, [](const json& net) { return net["ready"] == true; });
    Tap(b, "Join");
    json netB = WaitNet(b, [](const json& net) { return net["inRoom"] == true; });
    EXPECT_EQ(netB["room"], "Yard");
    EXPECT_EQ(netB["masterNumber"], 1);
    EXPECT_EQ(netB["master"], false);
    EXPECT_EQ(netB["number"], 2);
    ASSERT_EQ(netB["players"].size(), 2u) << netB.dump();
    EXPECT_EQ(netB["players"][0]["number"], 1);
    EXPECT_EQ(netB["players"][0]["local"], false);
    EXPECT_EQ(netB["players"][1]["number"], 2);
    EXPECT_EQ(netB["players"][1]["local"], true);
    WaitNet(a, [](const json& net) {
        return std::any_of(net["journal"].begin(), net["journal"].end(),
                           [](const json& line) { return line.get<std::string>().starts_with("entered 2 "); });
    });

    // B's copy of A's token: the ring replayed, before the token started, and only the last paint.
    const json copyB = WaitTokens(b, {"10001"})["10001"];
    EXPECT_EQ(copyB["owner"], 1);
    EXPECT_EQ(copyB["mine"], false);
    EXPECT_EQ(copyB["creator"], 1);
    EXPECT_EQ(copyB["colour"], "green");
    EXPECT_EQ(copyB["heard"], json::array({Heard("Ring", "1", 1, true, true), Heard("Paint", "green", 1, true, true)}));

    // B's own token reaches A; a ring once it is up there comes live, stamped with B's number.
    Tap(b, "Spawn");
    WaitTokens(a, {"20001"});
    Tap(b, "Ring");
    const json copyA = crew_.WaitUntil(
        a, "tokens", [](const json& tokens) { return !tokens["20001"]["heard"].empty(); }, kSoon)["20001"];
    EXPECT_EQ(copyA["owner"], 2);
    EXPECT_EQ(copyA["mine"], false);
    EXPECT_EQ(copyA["creator"], 2);
    EXPECT_EQ(copyA["heard"], json::array({Heard("Ring", "1", 2, false, false)}));

    ExpectFollows(b, a, "10001");
    ExpectFollows(a, b, "20001");

    // --- b. C joins at random and gets both tokens and every buffered call, in order, under the same ids.
    Tap(c, "Connect");
    WaitNet(c, [](const json& net) { return net["ready"] == true; });
    Tap(c, "Random");
    const json netC = WaitNet(c, [](const json& net) { return net["inRoom"] == true; });
    EXPECT_EQ(netC["room"], "Yard");
    EXPECT_EQ(netC["number"], 3);
    EXPECT_EQ(netC["masterNumber"], 1);
    const json tokensC = WaitTokens(c, {"10001", "20001"});
    EXPECT_EQ(tokensC.size(), 2u) << tokensC.dump();
    EXPECT_EQ(tokensC["10001"]["heard"],
              json::array({Heard("Ring", "1", 1, true, true), Heard("Paint", "green", 1, true, true)}));
    EXPECT_EQ(tokensC["10001"]["colour"], "green");
    EXPECT_EQ(tokensC["20001"]["heard"], json::array({Heard("Ring", "1", 2, true, true)}));
    for (const std::size_t member : {a, b}) {
        const json tokens = Tokens(member);
        std::vector<std::string> ids;
        for (const auto& [id, token] : tokens.items()) ids.push_back(id);
        EXPECT_EQ(ids, (std::vector<std::string>{"10001", "20001"})) << crew_.Name(member);
    }
    for (const auto& [id, token] : tokensC.items()) {
        EXPECT_EQ(token["mine"], false) << id;
        EXPECT_EQ(token["owner"], token["creator"]) << id;
    }
    ExpectFollows(c, a, "10001");

    // --- c. A dies. The room keeps its place (inactive), B becomes master and drives A's token from then on.
    crew_.Kill(a);
    netB = WaitJournalReal(b, "player left 1 inactive");
    netB = WaitJournal(b, "master 2");
    EXPECT_EQ(netB["master"], true);
    EXPECT_EQ(netB["masterNumber"], 2);
    ASSERT_EQ(netB["players"].size(), 3u) << netB.dump();
    EXPECT_EQ(netB["players"][0]["inactive"], true);
    WaitJournal(c, "player left 1 inactive");
    EXPECT_EQ(WaitJournal(c, "master 2")["master"], false);

    const json afterB = Tokens(b), afterC = Tokens(c);
    ASSERT_TRUE(afterB.contains("10001") && afterC.contains("10001")) << afterB.dump() << afterC.dump();
    EXPECT_EQ(afterB["10001"]["owner"], 1);
    EXPECT_EQ(afterB["10001"]["mine"], true);
    EXPECT_EQ(afterC["10001"]["mine"], false);
    EXPECT_EQ(afterB["20001"]["mine"], true);

    Tap(b, "Ring");
    const json heardC = crew_.WaitUntil(
        c, "tokens", [](const json& tokens) { return tokens["20001"]["heard"].size() == 2; }, kSoon)["20001"]["heard"];
    EXPECT_EQ(heardC[1], Heard("Ring", "2", 2, false, false));
    ExpectFollows(c, b, "20001");
    ExpectFollows(c, b, "10001");  // the left player's token, now streamed by the new master

    // --- d. The server dies: each client hears nothing more and drops the link within its time-out.
    server_.Kill();
    const double killed = crew_.Time();
    for (const std::size_t member : {b, c}) {
        const double timeout = Net(member)["timeoutSeconds"].get<double>() + kTimeoutSlack;
        const json net = WaitNet(
            member, [](const json& state) { return state["lastCause"] == 6; }, timeout);
        EXPECT_LE(crew_.Time() - killed, timeout) << crew_.Name(member);
        EXPECT_EQ(net["connected"], false) << crew_.Name(member);
        EXPECT_EQ(net["inRoom"], false) << crew_.Name(member);
        EXPECT_THAT(Journal(net), Contains("disconnected 6")) << crew_.Name(member);
    }

    EXPECT_EQ(crew_.Quit(b), 0);
    EXPECT_EQ(crew_.Quit(c), 0);
    EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("game_seconds", std::to_string(crew_.Time()));
    RecordProperty("real_seconds", std::to_string(seconds));
}

}  // namespace
