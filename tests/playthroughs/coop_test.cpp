// Co-op in play: game processes with a stalker each in the sector, on a real server. One goes online, a second
// joins and appears beside the first; each sees the other walk; the master leaves and play goes on.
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
};

TEST_F(CoopPlaythrough, ASecondPlayerJoinsBesideTheFirstEachSeesTheOtherWalkAndPlayOutlivesTheMaster) {
    const std::size_t host = Player("Host", 101), guest = Player("Guest", 202);

    // --- One goes online and is master; a second joins and appears beside the first.
    const json hostOnline = GoOnline(host, "Coop", true);
    EXPECT_EQ(hostOnline["master"], true);
    const json guestOnline = GoOnline(guest, "Coop", false);
    EXPECT_EQ(guestOnline["master"], false);
    const int hostNumber = Number(host), guestNumber = Number(guest);
    for (std::size_t member : {host, guest})
        WaitOnline(member, [&](const json& online) {
            return CharacterOf(online, hostNumber) && CharacterOf(online, guestNumber);
        });
    crew_.Step(1);
    EXPECT_LT(glm::distance(SeenAt(guest, hostNumber), SeenAt(guest, guestNumber)), 5.0f)
        << "the guest arrives far from the host";

    // --- Each sees the other walk.
    ExpectSeenWalking(host, guest);
    ExpectSeenWalking(guest, host);

    // --- The master leaves (its process ends); the guest becomes master and goes on playing.
    crew_.Kill(host);
    const json alone = crew_.WaitUntil(
        guest, "online",
        [&](const json& online) { return online["master"] == true && !CharacterOf(online, hostNumber); }, 1e6, 0.05,
        kServerNoticesReal);
    EXPECT_EQ(alone["inRoom"], true);
    ASSERT_TRUE(CharacterOf(alone, guestNumber)) << alone.dump();
    const glm::vec2 before = SeenAt(guest, guestNumber);
    Do(guest, "stick -1 0 1");
    EXPECT_GT(glm::distance(SeenAt(guest, guestNumber), before), 1.0f) << "the guest cannot walk after the master left";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
