// Co-op in play: game processes with a stalker each in the sector, on a real server, going online through the
// PDA's online tab. One goes online, a second joins the same room; each sees the other walk;
// the master leaves and play goes on. The server dies, or cannot be reached, and the sector comes back
// offline with the character in it and no panel in the way.
#include "coop.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace {

using coop::json;

/// A killed client leaves the room only when the server's link to it times out, after a few real seconds,
/// however many game seconds the crew runs meanwhile: that wait is bounded in real time instead.
constexpr double kServerNoticesReal = 30;

/// The online character of a player as a member sees it, if that member sees one.
std::optional<json> CharacterOf(const json& online, int owner) {
    for (const json& view : online["views"])
        if (view["template"] == "online_player" && view["owner"] == owner) return view;
    return std::nullopt;
}

glm::vec2 PositionOf(const json& view) { return {view["position"][0].get<float>(), view["position"][1].get<float>()}; }

class CoopPlaythrough : public coop::Crew {
protected:
    int Number(std::size_t member) { return Online(member)["local"].get<int>(); }

    /// Where the member sees a player's character; fails when it sees none.
    glm::vec2 SeenAt(std::size_t member, int owner) {
        const auto view = CharacterOf(Online(member), owner);
        if (!view) throw pilot::CrewError(crew_.Name(member) + " sees no character of player " + std::to_string(owner));
        return PositionOf(*view);
    }

    /// The walker goes east for a second; the watcher's copy of it follows to where the walker's own stands.
    void ExpectSeenWalking(std::size_t walker, std::size_t watcher) {
        SCOPED_TRACE(crew_.Name(watcher) + " watches " + crew_.Name(walker) + " walk");
        const int owner = Number(walker);
        const glm::vec2 before = SeenAt(watcher, owner);
        Do(walker, "stick 1 0 1");
        const glm::vec2 own = SeenAt(walker, owner);
        EXPECT_GT(glm::distance(own, before), 1.0f) << "the walker did not move";
        WaitOnline(watcher, [&](const json& online) {
            const auto copy = CharacterOf(online, owner);
            return copy && glm::distance(PositionOf(*copy), own) < 0.5f;
        });
    }

    /// The sector is live again offline, with the local character in it, and the HUD takes a finger: no loading or
    /// reconnection panel is left over it.
    void ExpectBackOffline(std::size_t member) {
        SCOPED_TRACE(crew_.Name(member) + " comes back offline");
        const json online = crew_.WaitUntil(
            member, "online", [](const json& state) { return state["connected"] == false; }, 1e6, 0.05,
            kServerNoticesReal);
        EXPECT_EQ(online["inRoom"], false);
        crew_.Step(8);  // the sector's reload
        EXPECT_FALSE(crew_.State(member, "character").is_null()) << "no character in the sector";
        Do(member, "tap InventoryButton");
        Do(member, "tap Device/Close");
    }
};

TEST_F(CoopPlaythrough, ASecondPlayerJoinsEachSeesTheOtherWalkAndPlayOutlivesTheMaster) {
    const std::size_t host = Player("Host", 101), guest = Player("Guest", 202);

    // --- One goes online and is master; a second joins the same room.
    const json hostOnline = GoOnlineByTab(host, false);
    EXPECT_EQ(hostOnline["master"], true);
    const json guestOnline = GoOnlineByTab(guest, true);
    EXPECT_EQ(guestOnline["room"], hostOnline["room"]);
    EXPECT_EQ(guestOnline["master"], false);
    const int hostNumber = Number(host), guestNumber = Number(guest);
    for (std::size_t member : {host, guest})
        WaitOnline(member, [&](const json& online) {
            return CharacterOf(online, hostNumber) && CharacterOf(online, guestNumber);
        });
    crew_.Step(6);

    // --- Each sees the other walk.
    ExpectSeenWalking(host, guest);
    ExpectSeenWalking(guest, host);

    // --- The master leaves (its process ends); the guest becomes master and goes on playing.
    crew_.Kill(host);
    const json alone = crew_.WaitUntil(
        guest, "online",
        [&](const json& online) {
            if (online["master"] != true) return false;
            for (const json& player : online["players"])  // gone, or kept for a while as inactive
                if (player["number"] == hostNumber && player["inactive"] != true) return false;
            return true;
        },
        1e6, 0.05, kServerNoticesReal);
    EXPECT_EQ(alone["inRoom"], true);
    ASSERT_TRUE(CharacterOf(alone, guestNumber)) << alone.dump();
    const glm::vec2 before = SeenAt(guest, guestNumber);
    Do(guest, "stick -1 0 1");
    EXPECT_GT(glm::distance(SeenAt(guest, guestNumber), before), 1.0f) << "the guest cannot walk after the master left";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopPlaythrough, TheServerDiesOrCannotBeReachedAndTheSectorComesBackOffline) {
    const std::size_t host = Player("Host", 303), guest = Player("Guest", 404),
                      stray = Player("Stray", 505, "Sector13",
                                     "127.0.0.1:" + std::to_string(pilot::ServerProcess::UnusedUdpPort()));
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(3);

    server_.Kill();
    ExpectBackOffline(host);
    ExpectBackOffline(guest);

    Do(stray, "tap InventoryButton");
    Do(stray, "tap Tabs/Online");
    Do(stray, "tap OnlineTab/GoOnline");
    WaitForLog(stray, {"going online ended without a room", "Handle time out"}, 60);
    ExpectBackOffline(stray);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
