// Co-op over a poor link: four players in the first sector reach the server through a relay that holds every
// datagram for 150 ms each way and loses one in twenty. They go online into one room, drop what they carry, take
// up another's pile and fight the creatures of the room; at the end every player sees the same containers and the
// same NPCs.
#include "coop.h"
#include "pilot/udp_proxy.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using coop::json;

/// West of the camp's save zone, and a spot on open ground east of the bilge rats' zone to shoot from.
constexpr const char* kOutOfTheCamp = "114,-76.4";
constexpr const char* kFiringPlace = "70,-50";
/// Game seconds within which what one player did reaches the others over the lossy link.
constexpr double kOverTheLink = 30;

glm::vec2 At(const json& positioned) {
    return {positioned["position"][0].get<float>(), positioned["position"][1].get<float>()};
}

class CoopProxy : public coop::Crew {
protected:
    /// What every player of a room must see alike: the networked containers with what they hold, and the
    /// networked NPCs, whether each lives, and what a body carries. Places are left out, as each client
    /// smooths what moves on its own.
    json Shared(std::size_t member) {
        std::map<std::string, json> containers, npcs;  // by view, as text: a map of text keys is a JSON object
        for (const json& container : crew_.State(member, "containers"))
            if (container["view"] != 0)
                containers[std::to_string(container["view"].get<std::int64_t>())] = {{"pile", container["pile"]},
                                                                                     {"items", container["items"]}};
        for (const json& npc : crew_.State(member, "npcs")) {
            if (npc["view"] == 0) continue;
            json seen{{"entity", npc["entity"]}, {"dead", npc["dead"]}};
            for (const char* key : {"loot", "looted"})
                if (npc.contains(key)) seen[key] = npc[key];
            npcs[std::to_string(npc["view"].get<std::int64_t>())] = std::move(seen);
        }
        return {{"containers", containers}, {"npcs", npcs}};
    }

    /// Steps the crew until every member sees what the first sees, all at the same moment; fails showing where
    /// they differ.
    void ExpectAllAlike(const std::vector<std::size_t>& members, double timeout) {
        std::vector<json> seen;
        for (double waited = 0;; waited += 0.5) {
            seen.clear();
            for (std::size_t member : members) seen.push_back(Shared(member));
            if (std::all_of(seen.begin(), seen.end(), [&](const json& one) { return one == seen.front(); })) return;
            if (waited >= timeout) break;
            crew_.Step(0.5);
        }
        std::ostringstream differences;
        for (std::size_t i = 1; i < seen.size(); ++i)
            if (seen[i] != seen.front())
                differences << crew_.Name(members[i]) << " differs from " << crew_.Name(members.front()) << ": "
                            << json::diff(seen.front(), seen[i]).dump() << "\n";
        ADD_FAILURE() << "the players do not end alike after " << timeout << " s:\n" << differences.str();
    }

    /// Piles of dropped items that the member sees.
    json Piles(std::size_t member) { return crew_.State(member, "containers piles"); }

    /// The bag cell, as "Bag/Cells/CellNN" names it, of the first that holds that ("battery x1").
    std::string CellHolding(std::size_t member, const std::string& holding) {
        const json bag = crew_.State(member, "player")["bag"];
        for (std::size_t i = 0; i < bag.size(); ++i)
            if (bag[i] == holding)
                return std::string(i < 10 ? "Bag/Cells/Cell0" : "Bag/Cells/Cell") + std::to_string(i);
        throw pilot::CrewError(crew_.Name(member) + ": no bag cell holds " + holding);
    }

    /// Drops what a bag cell holds through its tooltip, all of a stack, as a player does.
    void Drop(std::size_t member, const std::string& holding, bool stack) {
        Do(member, "tap InventoryButton");
        Do(member, "tap " + CellHolding(member, holding));
        Do(member, "tap ItemTooltip/Window/Buttons/Drop");
        if (stack) Do(member, "tap DropDialog/Dialog/Window/Buttons/All");
        Do(member, "tap Device/Close");
    }

    pilot::UdpProxy proxy_{server_.UdpPort(), {.delay = 0.150, .loss = 0.05, .seed = 1401}};
};

TEST_F(CoopProxy, FourPlayersDropTakeAndFightThroughALossyLinkAndEndAlike) {
    const std::vector<std::size_t> crew = {
        Player("Host", 141, "Sector13", proxy_.Address()), Player("Second", 142, "Sector13", proxy_.Address()),
        Player("Third", 143, "Sector13", proxy_.Address()), Player("Fourth", 144, "Sector13", proxy_.Address())};
    const std::size_t host = crew[0], second = crew[1], third = crew[2], fourth = crew[3];
    const json room = GoOnlineByTab(host, false);
    for (std::size_t member : {second, third, fourth}) EXPECT_EQ(GoOnlineByTab(member, true)["room"], room["room"]);
    EXPECT_GE(proxy_.Clients(), 4u);
    crew_.Step(6);

    // --- Two players step apart, so that the second drop does not go onto the first one's pile, and drop what
    // they carry; then they step on, as a character standing on a pile is as near as the pile to one who comes to
    // take it. Every player sees the two piles.
    Do(second, "stick 1 0 1");
    Do(third, "stick -1 0 1");
    Drop(second, "battery x1", false);
    Drop(third, "bandage x3", true);
    Do(second, "stick 0 1 0.5");
    Do(third, "stick 0 1 0.5");
    for (std::size_t member : crew)
        crew_.WaitUntil(
            member, "containers piles", [](const json& piles) { return piles.size() == 2; }, kOverTheLink);

    // --- The fourth takes up the nearest pile: it goes from every player's sight, its items into the bag.
    const json piles = Piles(fourth);
    const glm::vec2 place = At(piles[0]);
    Do(fourth, "walk " + std::to_string(place.x) + "," + std::to_string(place.y) + " 30 0.5");
    Do(fourth, "tap Interaction/Use");
    crew_.WaitUntil(
        fourth, "object Windows/Stash", [](const json& stash) { return stash["active"] == true; }, kOverTheLink);
    Do(fourth, "tap Stash/Panel/Well/Buttons/TakeAll");
    crew_.Step(1);
    if (crew_.State(fourth, "object Device/Close")["active"] == true) Do(fourth, "tap Device/Close");
    for (std::size_t member : crew)
        crew_.WaitUntil(
            member, "containers piles", [](const json& left) { return left.size() == 1; }, kOverTheLink);

    // --- The host walks out to the rats with its rifle and shoots until one falls: every player sees the body.
    Do(host, std::string("walk ") + kOutOfTheCamp + " 10 0.5");
    Do(host, "tap Weapons/Main0/Button");
    Do(host, std::string("walk ") + kFiringPlace + " 40 2");
    const std::int64_t fallen = FightUntilOneFalls(host, "Flesh", 90);
    for (std::size_t member : crew)
        crew_.WaitUntil(
            member, "npcs",
            [&](const json& npcs) {
                return std::any_of(npcs.begin(), npcs.end(),
                                   [&](const json& npc) { return npc["view"] == fallen && npc["dead"] == true; });
            },
            kOverTheLink);

    // --- However many datagrams were lost on the way, all end alike.
    ExpectAllAlike(crew, kOverTheLink);
    EXPECT_GT(proxy_.Dropped(), 0u) << "the link lost nothing: the test proves little";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
