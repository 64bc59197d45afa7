// The hunt in a room: two players in the first sector, on a real server, go online; both see the same creatures
// of the master's zones move, turn and fall; a body's loot is the same for both and can be taken once; a late
// joiner and a change of master neither revive nor kill again what lies dead.
#include "coop.h"
#include "hunt.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using coop::json;
using hunt::Counts;

/// A killed client leaves the room only when the server's link to it times out, after a few real seconds.
constexpr double kServerNoticesReal = 30;
/// The bilge rats' zone north-west of the first camp, and a spot on open ground east of it to shoot from.
constexpr const char* kFiringPlace = "70,-50";
/// On the way there, just west of the camp's save zone.
constexpr const char* kOutOfTheCamp = "114,-76.4";

glm::vec2 At(const json& positioned) {
    return {positioned["position"][0].get<float>(), positioned["position"][1].get<float>()};
}

class HuntRoom : public coop::Crew {
protected:
    /// The NPCs that the member sees, by their network view.
    std::map<std::int64_t, json> NpcsByView(std::size_t member) {
        std::map<std::int64_t, json> seen;
        for (const json& npc : crew_.State(member, "npcs"))
            if (npc["view"].get<std::int64_t>() != 0) seen[npc["view"].get<std::int64_t>()] = npc;
        return seen;
    }
    static std::set<std::int64_t> Views(const std::map<std::int64_t, json>& npcs, bool dead) {
        std::set<std::int64_t> views;
        for (const auto& [view, npc] : npcs)
            if (npc["dead"] == dead) views.insert(view);
        return views;
    }

    /// Steps the crew until the member sees the NPC of that view in a state that satisfies the predicate.
    json WaitForNpc(std::size_t member, std::int64_t view, const std::function<bool(const json&)>& done,
                    double timeout = coop::kSoon) {
        const json npcs = crew_.WaitUntil(
            member, "npcs",
            [&](const json& all) {
                return std::any_of(all.begin(), all.end(),
                                   [&](const json& npc) { return npc["view"] == view && done(npc); });
            },
            timeout);
        for (const json& npc : npcs)
            if (npc["view"] == view) return npc;
        return nullptr;
    }

    int Exp(std::size_t member) { return crew_.State(member, "player")["exp"].get<int>(); }
};

TEST_F(HuntRoom, GuestsSeeTheSameCreaturesMoveTurnAndFallLootIsTakenOnceAndNothingRisesOrDiesAgain) {
    const std::size_t host = Player("Host", 111), guest = Player("Guest", 222), late = Player("Late", 333);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);

    // --- The master's zones fill the sector; the guest sees the same creatures, alive.
    const json seenByHost = crew_.WaitUntil(
        host, "npcs",
        [](const json& npcs) {
            return std::count_if(npcs.begin(), npcs.end(),
                                 [](const json& npc) { return npc["view"] != 0 && npc["entity"] == "Flesh"; }) >= 3;
        },
        30);
    crew_.WaitUntil(
        guest, "npcs", [&](const json&) { return Views(NpcsByView(guest), false) == Views(NpcsByView(host), false); },
        30);

    // --- The host walks to the rats, taking its rifle once out of the camp's save zone; the guest's copies move
    // and turn as the host's do.
    Do(host, std::string("walk ") + kOutOfTheCamp + " 10 0.5");
    Do(host, "tap Weapons/Main0/Button");
    Do(host, std::string("walk ") + kFiringPlace + " 40 2");
    std::int64_t watched = 0;
    for (const auto& [view, npc] : NpcsByView(host))
        if (npc["entity"] == "Flesh" && npc["dead"] == false) watched = view;
    ASSERT_NE(watched, 0) << seenByHost.dump();
    // While the host's rat walks across, the guest's copy goes with it and faces the same way.
    bool sawItWalk = false;
    for (double looked = 0; looked < 30 && !sawItWalk; looked += 0.5) {
        const json from = NpcsByView(host).at(watched);
        crew_.Step(0.5);
        const json to = NpcsByView(host).at(watched);
        const float across = At(to).x - At(from).x;
        if (std::abs(across) < 0.4f || to["dead"] == true) continue;
        sawItWalk = true;
        const bool right = to["dollScaleX"].get<float>() < 0;  // a beast's doll is mirrored to face right
        WaitForNpc(
            guest, watched,
            [&](const json& npc) {
                return glm::distance(At(npc), At(to)) < 2.5f && (npc["dollScaleX"].get<float>() < 0) == right;
            },
            2);
    }
    EXPECT_TRUE(sawItWalk) << "the rat never walked across";

    // --- The host shoots a rat: it falls for both, with the same loot on both.
    const int hostExp = Exp(host);
    std::int64_t fallen = FightUntilOneFalls(host, "Flesh", 60);
    const json bodyOnGuest = WaitForNpc(guest, fallen, [](const json& npc) { return npc["dead"] == true; });
    json bodyOnHost = NpcsByView(host).at(fallen);
    EXPECT_GT(Exp(host), hostExp) << "the kill gave the host no experience";
    ASSERT_FALSE(bodyOnHost["loot"].empty());
    EXPECT_EQ(bodyOnGuest["loot"], bodyOnHost["loot"]);
    EXPECT_EQ(bodyOnGuest["lootable"], true);
    // The rats that come for the host fall too, so that none stands by the body when the guest comes.
    for (int more = 0; more < 4; ++more) {
        const auto near = NpcsByView(host);
        const bool ratNear = std::any_of(near.begin(), near.end(), [&](const auto& entry) {
            return entry.second["entity"] == "Flesh" && entry.second["dead"] == false &&
                   glm::distance(At(entry.second), At(bodyOnHost)) < 12;
        });
        if (!ratNear) break;
        FightUntilOneFalls(host, "Flesh", 40);
    }

    // --- The guest walks up and takes everything; the host finds the body empty.
    const int expAfterKill = Exp(host), guestExp = Exp(guest);
    glm::vec2 body = At(bodyOnGuest);
    auto guestBagBefore = Counts(crew_.State(guest, "player")["bag"]);
    // The host may stand in the way at the firing place: the walks to the body go on from wherever this one ends.
    crew_.Send(guest, std::string("walk ") + kFiringPlace + " 40 2");
    // The body becomes the guest's interaction target as the guest comes up to it; one that arrives while a
    // living rat is nearer steps aside and comes again.
    bool used = false;
    for (int attempt = 0; attempt < 3 && !used; ++attempt) {
        if (attempt > 0)
            crew_.Send(guest, "walk " + std::to_string(body.x + 5) + "," + std::to_string(body.y) + " 5 1");
        crew_.Send(guest, "walk " + std::to_string(body.x) + "," + std::to_string(body.y) + " 20 1");
        const auto answer = crew_.Send(guest, "tap Interaction/Use");
        used = !answer.empty() && answer.front().rfind("ok", 0) == 0;
    }
    ASSERT_TRUE(used) << "the guest found no use for the body: " << crew_.State(guest, "npcs 4").dump();
    crew_.Step(0.5);
    // The rats that came for the host may lie beside the first: from here on the test follows the body that the
    // guest opened, with its loot as the host saw it.
    std::int64_t opened = 0;
    for (const auto& [view, npc] : NpcsByView(guest))
        if (npc["dead"] == true && npc["open"] == true) opened = view;
    ASSERT_NE(opened, 0) << "the guest has no body open: " << crew_.State(guest, "npcs 4").dump();
    fallen = opened;
    bodyOnHost = NpcsByView(host).at(fallen);
    body = At(bodyOnHost);
    ASSERT_FALSE(bodyOnHost["loot"].empty()) << "the guest opened a body that was already empty";
    EXPECT_EQ(crew_.State(guest, "object Windows/Stash")["active"], true);
    Do(guest, "tap TakeAll");
    crew_.Step(0.5);
    auto guestBag = Counts(crew_.State(guest, "player")["bag"]);
    for (const auto& [id, count] : Counts(bodyOnHost["loot"]))
        EXPECT_EQ(guestBag[id], guestBagBefore[id] + count) << id << " did not reach the guest's bag";
    WaitForNpc(host, fallen, [](const json& npc) { return npc["loot"].empty(); });
    const auto hostBagBefore = crew_.State(host, "player")["bag"];
    crew_.Send(host, "walk " + std::to_string(body.x) + "," + std::to_string(body.y) + " 20 1");
    const glm::vec2 hostAt = At(crew_.State(host, "player"));
    EXPECT_LT(glm::distance(hostAt, body), 2.5f) << "the host cannot reach the body";
    crew_.Send(host, "tap Interaction/Use");  // an empty body may offer nothing to use
    crew_.Step(0.5);
    crew_.Send(host, "tap TakeAll");
    crew_.Step(0.5);
    EXPECT_EQ(crew_.State(host, "player")["bag"], hostBagBefore) << "the host took from the emptied body";

    // --- A late joiner sees the body dead and empty; nobody is credited the kill again.
    GoOnlineByTab(late, true);
    const json bodyOnLate = WaitForNpc(
        late, fallen, [](const json& npc) { return npc["dead"] == true; }, 30);
    EXPECT_TRUE(bodyOnLate["loot"].empty()) << "the late joiner sees the loot again: " << bodyOnLate.dump();
    crew_.Step(3);
    EXPECT_EQ(NpcsByView(late).at(fallen)["dead"], true) << "the body rose for the late joiner";
    EXPECT_EQ(NpcsByView(host).at(fallen)["dead"], true) << "the body rose for the host";
    EXPECT_EQ(Exp(host), expAfterKill);
    EXPECT_EQ(Exp(guest), guestExp);

    // --- The master leaves; the guest becomes master: what lies dead stays dead, the living stay alive.
    const std::set<std::int64_t> living = Views(NpcsByView(guest), false);
    const int hostNumber = Online(host)["local"].get<int>();
    crew_.Kill(host);
    crew_.WaitUntil(
        guest, "online",
        [&](const json& online) {
            if (online["master"] != true) return false;
            for (const json& player : online["players"])
                if (player["number"] == hostNumber && player["inactive"] != true) return false;
            return true;
        },
        1e6, 0.05, kServerNoticesReal);
    crew_.Step(3);
    for (std::size_t member : {guest, late}) {
        SCOPED_TRACE(crew_.Name(member));
        const auto npcs = NpcsByView(member);
        if (npcs.count(fallen)) {  // its zone may have removed it by now
            EXPECT_EQ(npcs.at(fallen)["dead"], true) << "the body rose after the change of master";
        }
        for (std::int64_t view : living) {
            if (npcs.count(view)) {
                EXPECT_EQ(npcs.at(view)["dead"], false) << "view " << view << " died on its own";
            }
        }
    }
    EXPECT_EQ(Exp(guest), guestExp) << "a kill was credited again after the change of master";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
