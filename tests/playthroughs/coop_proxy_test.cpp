// Co-op over a poor link: players reach the server through a relay that holds every datagram for 150 ms each way
// and loses one in twenty. Four in the first sector go online into one room, drop what they carry, take up
// another's pile and fight the creatures of the room; a crowd in the bar's room of twelve moves, trades with the
// barman, drops and takes. At the end every player sees the same containers and the same NPCs.
#include "coop.h"
#include "pilot/udp_proxy.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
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
/// Beside the bar's counter, where the barman serves.
constexpr const char* kAtTheCounter = "-20.7,4.4";
/// Game seconds a real second behind the lossy relay, in the crew's steps and in each player's own commands. The
/// game counts its limits on the link in game time: the bar's four polls for the server (8 s), a client's
/// silence (10 s), going online's wait for its connection. Run far ahead of real time, those pass before the relay
/// has handed on a lost datagram again.
constexpr double kLinkPace = 2;

/// Players in the bar: GREYFEN_BAR_PLAYERS, from 3 to the room's 12 (`./run crowd N` sets it, 12 by default), else
/// 3, as the suite runs it.
std::size_t BarPlayers() {
    const char* set = std::getenv("GREYFEN_BAR_PLAYERS");
    const long count = set ? std::strtol(set, nullptr, 10) : 3;
    return static_cast<std::size_t>(std::clamp(count, 3L, 12L));
}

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

    static std::string Point(glm::vec2 at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

    /// The member walks to the place from corner to corner of the ground's way, round the tables and the counter.
    /// A leg that ends short (on a prop that the way passes too near, or on another player) has it step aside,
    /// across the leg and a little back, and take the way again from where it stands.
    void WalkTheWay(std::size_t member, glm::vec2 place, float within) {
        for (int tries = 1;; ++tries) {
            std::vector<glm::vec2> legs;
            if (const json way = crew_.State(member, "way " + Point(place)); way.is_object())
                for (const json& corner : way["corners"])
                    if (const glm::vec2 at(corner[0].get<float>(), corner[1].get<float>());
                        glm::distance(at, place) > 1)
                        legs.push_back(at);
            legs.push_back(place);
            std::string stopped;
            glm::vec2 leg{};
            for (std::size_t i = 0; i < legs.size() && stopped.empty(); ++i) {
                const float near = i + 1 == legs.size() ? within : 0.8f;
                const auto answer = crew_.Send(member, "walk " + Point(legs[i]) + " 15 " + std::to_string(near));
                if (answer.empty() || answer.front().rfind("ok", 0) != 0) {
                    stopped = answer.empty() ? "no answer" : answer.front();
                    leg = legs[i];
                }
            }
            if (stopped.empty()) return;
            if (tries == 3) throw pilot::CrewError(crew_.Name(member) + ": " + stopped);
            const glm::vec2 from = At(crew_.State(member, "player"));
            const glm::vec2 ahead = glm::distance(leg, from) > 1e-3f ? glm::normalize(leg - from) : glm::vec2(1, 0);
            const glm::vec2 across = tries % 2 ? glm::vec2(-ahead.y, ahead.x) : glm::vec2(ahead.y, -ahead.x);
            const glm::vec2 aside = glm::normalize(across - 0.5f * ahead);
            Do(member, "stick " + std::to_string(aside.x) + " " + std::to_string(aside.y) + " 0.4");
        }
    }

    /// The member walks onto the first pile that it sees and takes all of it. The pile's cells come from its
    /// owner over the link: an answer later than the game waits for ends the use, and the player uses it again
    /// (the crew's game time runs faster than real time, the link's delay does not).
    void TakeNearestPile(std::size_t member) {
        const json piles = Piles(member);
        if (piles.empty()) throw pilot::CrewError(crew_.Name(member) + ": no pile to take");
        WalkTheWay(member, At(piles[0]), 0.5f);
        for (int tries = 1;; ++tries) {
            Do(member, "tap Interaction/Use");
            try {
                crew_.WaitUntil(
                    member, "object Windows/Stash", [](const json& stash) { return stash["active"] == true; }, 8);
                break;
            } catch (const pilot::CrewError&) {
                if (tries == 4) throw;
            }
        }
        Do(member, "tap Stash/Panel/Well/Buttons/TakeAll");
        crew_.Step(1);
        if (crew_.State(member, "object Device/Close")["active"] == true) Do(member, "tap Device/Close");
    }

    /// The units of that item on the piles, however they stack.
    static std::size_t Units(const json& piles, const std::string& id) {
        std::size_t units = 0;
        for (const json& pile : piles)
            for (const json& item : pile["items"])
                if (const std::string held = item.get<std::string>(); held.rfind(id + " x", 0) == 0)
                    units += std::stoul(held.substr(id.size() + 2));
        return units;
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
    memberPace_ = kLinkPace;
    crew_.SetPace(kLinkPace);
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

    // --- The fourth takes up a pile: it goes from every player's sight, its items into the bag.
    TakeNearestPile(fourth);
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

TEST_F(CoopProxy, PlayersInTheBarMoveTradeDropAndTakeThroughALossyLinkAndEndAlike) {
    const std::size_t count = BarPlayers();
    memberPace_ = kLinkPace;
    crew_.SetPace(kLinkPace);
    // Every slice runs each member's frames: on a busy machine a crowd takes the longer in real time for the same
    // game seconds.
    const double realLimit = 60 * std::max(1.0, static_cast<double>(count) / 4);
    std::vector<std::size_t> crew;
    const auto ready = [&](std::size_t member) {
        WaitForCharacter(member);
        WaitPanelGone(member);
        crew_.WaitUntil(
            member, "object BarLoadPanel/Panel", [](const json& panel) { return panel["active"] == false; }, 60, 0.05,
            realLimit);
    };
    for (std::size_t i = 0; i < count; ++i) {
        // The bar takes its character away while it goes online, and brings it back in the room: the pilot's
        // look for one right after the load may come in between.
        const std::string name = "Bar" + std::to_string(i);
        const std::size_t member = Started(name, 300 + i, proxy_.Address());
        const std::string entered = crew_.Send(member, "enter " + name + " BarScene").front();
        if (entered.rfind("ok", 0) != 0 && entered.find("no character arrived") == std::string::npos)
            FAIL() << name << ": " << entered;
        crew.push_back(member);
        if (i > 0) continue;
        // --- The first goes up to the counter before the crowd comes in and stands about the door.
        crew_.WaitUntil(
            member, "online", [](const json& state) { return state["inRoom"] == true; }, 90);
        ready(member);
        for (const char* leg : {"-44,0", "-30,0.5", kAtTheCounter})  // below the table east of the door
            Do(member, std::string("walk ") + leg + " 40 0.6");
    }

    // --- Each bar goes online by itself; all end in the first one's room of twelve, and each sees them all.
    std::string room;
    std::vector<int> numbers;
    for (std::size_t member : crew) {
        const json online = crew_.WaitUntil(
            member, "online", [](const json& state) { return state["inRoom"] == true; }, 90, 0.05, realLimit);
        if (room.empty()) room = online["room"].get<std::string>();
        EXPECT_EQ(online["room"], room) << crew_.Name(member);
        numbers.push_back(online["local"].get<int>());
    }
    ASSERT_EQ(room.rfind("BarBarScene", 0), 0u) << room;
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t member : crew) {
        ready(member);
        crew_.WaitUntil(
            member, "online", [&](const json& online) { return CharacterOwners(online) == numbers; }, 60, 0.05,
            realLimit);
    }

    // --- The others walk a little, each its own way, up or down the room and off the way east to the counter
    // (the exit is west).
    const auto walkOn = [&](std::size_t i, double seconds) {
        const double angle = (i % 2 ? 1 : -1) * (0.9 + 0.6 * static_cast<double>(i) / static_cast<double>(count));
        Do(crew[i], "stick " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " " +
                        std::to_string(seconds));
    };
    for (std::size_t i = 1; i < count; ++i) walkOn(i, 1.5);
    crew_.Step(2);

    // --- The first sells its water to the barman, by a drag onto the table.
    const std::size_t seller = crew[0];
    Do(seller, "tap Interaction/Use");
    crew_.Step(0.5);
    Do(seller, "tap DialogueNpc/Window/Buttons/Second");
    json trade = crew_.WaitUntil(
        seller, "trade", [](const json& window) { return window["shown"] == true; }, 10);
    std::optional<std::size_t> water;
    for (std::size_t cell = 0; cell < trade["mine"].size() && !water; ++cell)
        if (!trade["mine"][cell].is_null() && trade["mine"][cell]["id"] == "water") water = cell;
    ASSERT_TRUE(water) << trade["mine"].dump();
    const float rubles = crew_.State(seller, "player")["rubles"].get<float>();
    Do(seller, std::string("drag Player/Cells/Cell") + (*water < 10 ? "0" : "") + std::to_string(*water) +
                   " Deal/Cells/Cell00");
    Do(seller, "tap AmountDialog/Dialog/Window/Buttons/Confirm");  // of a stack, what the dialog offers
    crew_.Step(0.2);
    Do(seller, "tap TradeDeal");
    crew_.Step(0.5);
    EXPECT_GT(crew_.State(seller, "player")["rubles"].get<float>(), rubles) << "the barman paid nothing";
    Do(seller, "tap TradeClose");

    // --- All but the first two drop their battery where they stand and walk on their way, as one standing on a
    // pile keeps its taker at arm's length; piles near each other take in the later drops, so every player counts
    // the batteries, not the piles.
    const std::vector<std::size_t> droppers(crew.begin() + 2, crew.end());
    for (std::size_t i = 2; i < count; ++i) {
        Drop(crew[i], "battery x1", false);
        walkOn(i, 0.5);
    }
    const auto batteries = [](const json& piles) { return Units(piles, "battery"); };
    for (std::size_t member : crew)
        crew_.WaitUntil(
            member, "containers piles", [&](const json& piles) { return batteries(piles) == droppers.size(); },
            kOverTheLink);

    // --- The second takes up a pile: it goes from every player's sight.
    const std::size_t taker = crew[1];
    TakeNearestPile(taker);
    const std::size_t left = batteries(Piles(taker));
    EXPECT_LT(left, droppers.size()) << "the pile was not taken";

    // --- The taker drops its bandages there, which all must see at the end.
    Drop(taker, "bandage x3", true);
    crew_.WaitUntil(
        taker, "containers piles", [](const json& seen) { return Units(seen, "bandage") == 3; }, kOverTheLink);

    // --- However many datagrams were lost on the way, all end alike, each still seeing every player.
    ExpectAllAlike(crew, kOverTheLink);
    for (std::size_t member : crew) {
        const json seen = Piles(member);
        EXPECT_EQ(batteries(seen), left) << crew_.Name(member);
        EXPECT_EQ(Units(seen, "bandage"), 3u) << crew_.Name(member) << ": " << seen.dump();
        EXPECT_EQ(CharacterOwners(Online(member)), numbers) << crew_.Name(member);
    }
    EXPECT_GT(proxy_.Dropped(), 0u) << "the link lost nothing: the test proves little";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
