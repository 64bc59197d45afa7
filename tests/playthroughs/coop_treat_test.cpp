// Co-op in play, treatment: in a room a player heals a badly hurt friend with a bandage, then revives the friend,
// dead of hunger and thirst, with a first-aid kit where it lies; each treatment takes 4 s of standing still.
#include "coop.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using coop::json;

glm::vec2 At(const json& position) { return {position[0].get<float>(), position[1].get<float>()}; }

std::string Place(glm::vec2 at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

/// How many of the bag's cells hold that.
std::ptrdiff_t CellsHolding(const json& me, const std::string& holding) {
    return std::count(me["bag"].begin(), me["bag"].end(), holding);
}

/// South of the first camp's fire, out of the reach of its warmth and clear of its stores.
constexpr glm::vec2 kAwayFromTheFire{120, -88.5f};
/// How long the fire's warmth goes on healing after leaving it, and a second.
constexpr double kWarmthLasts = 11;

class CoopTreat : public coop::Crew {
protected:
    json Me(std::size_t member) { return crew_.State(member, "player"); }
    int Number(std::size_t member) { return Online(member)["local"].get<int>(); }

    /// Where the member sees a player's character.
    glm::vec2 SeenAt(std::size_t member, int owner) {
        const json online = Online(member);
        for (const json& view : online["views"])
            if (view["template"] == "online_player" && view["owner"] == owner) return At(view["position"]);
        throw pilot::CrewError(crew_.Name(member) + " sees no character of player " + std::to_string(owner));
    }

    /// Walks a second at a time, so that the others run beside it and the room keeps every link.
    void WalkTo(std::size_t member, glm::vec2 to, double distance) {
        for (int second = 0; second < 60; ++second) {
            const auto answer = crew_.Send(member, "walk " + Place(to) + " 1 " + std::to_string(distance));
            if (!answer.empty() && answer.front().rfind("ok", 0) == 0) return;
            crew_.Step(0.1);
        }
        throw pilot::CrewError(crew_.Name(member) + " did not reach " + Place(to));
    }

    /// The medic walks up to the patient as it sees it and taps the interaction button; the treatment runs while
    /// it stands still.
    void BeginTreatment(std::size_t medic, std::size_t patient) {
        WalkTo(medic, SeenAt(medic, Number(patient)), 1);
        Do(medic, "tap Interaction/Use");
    }

    /// Watches the patient's health a tenth of a second at a time until one rise is more than a few of the
    /// regeneration's ticks (a fraction of a point each second), and returns that rise: what the treatment gave,
    /// however long the patient ran meanwhile.
    float HealthJump(std::size_t patient, double timeout) {
        float last = Me(patient)["health"].get<float>(), jump = 0;
        crew_.WaitUntil(
            patient, "player",
            [&](const json& me) {
                const float now = me["health"].get<float>();
                jump = now - last;
                last = now;
                return jump > 3;
            },
            timeout, 0.1);
        return jump;
    }
};

TEST_F(CoopTreat, AFriendBadlyHurtIsHealedAndAFriendDeadIsRevivedWhereItLies) {
    // The patient makes the room: the maker of a room shows an empty bag online today, and the medic needs its own.
    const std::size_t medic = Player("Medic", 401), patient = Player("Patient", 402);
    GoOnlineByTab(patient, false);
    GoOnlineByTab(medic, true);
    crew_.Step(6);  // the joiner's stats reload behind the loading panel
    // Away from the camp's fire, whose warmth would heal the patient beside the treatment, until its warmth has
    // worn off.
    WalkTo(patient, kAwayFromTheFire, 0.5);
    crew_.Step(kWarmthLasts);

    // --- Hurt to a fifth of its health, the patient may be treated; the medic's bandage heals 12 (its 12 and
    // medicine 5 add floor(12 / 100 * 5) = 0).
    Do(patient, "prepare health=20");
    const json medicBefore = Me(medic);
    ASSERT_EQ(CellsHolding(medicBefore, "bandage x3"), 1);
    BeginTreatment(medic, patient);
    // The heal comes at once, in one frame; a regeneration tick may share its tenth of a second.
    EXPECT_NEAR(HealthJump(patient, coop::kSoon), 12, 0.5) << "the bandage's 12, and a tick at most";
    EXPECT_EQ(CellsHolding(Me(medic), "bandage x2"), 1);

    // --- Dead of hunger and thirst, the patient comes back where it lies with half its needs, dropping nothing,
    // through the medic's first-aid kit.
    Do(medic, "prepare give=first_aid_kit");
    Do(patient, "prepare health=0.5 hunger=0 thirst=0");
    const json dead = crew_.WaitUntil(
        patient, "player", [](const json& me) { return me["dead"] == true; }, 30);
    BeginTreatment(medic, patient);
    crew_.Step(4.5);
    const json revived = crew_.WaitUntil(
        patient, "player", [](const json& me) { return me["dead"] == false; }, coop::kSoon);
    // Half of each need, give or take what a tick has changed since.
    EXPECT_NEAR(revived["health"].get<float>(), revived["healthMax"].get<float>() / 2, 1);
    EXPECT_NEAR(revived["hunger"].get<float>(), revived["hungerMax"].get<float>() / 2, 1);
    EXPECT_NEAR(revived["thirst"].get<float>(), revived["thirstMax"].get<float>() / 2, 1);
    EXPECT_LT(glm::distance(At(revived["position"]), At(dead["position"])), 0.5f);
    EXPECT_EQ(CellsHolding(Me(medic), "first_aid_kit x1"), 0);
    EXPECT_TRUE(crew_.State(patient, "containers piles").empty()) << "a co-op revive drops nothing";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
