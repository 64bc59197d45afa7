// Co-op in play, alone: a player drops items and takes them back; starves to death and comes back in each of the
// respawn panel's ways (NEuro, the ad, the save point) and by the countdown, and finds the pile its death left.
// The death is a real one: a prepared player who has neither eaten nor drunk loses health away from the fire.
#include "coop.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using coop::json;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

/// The save point of the first sector, where every way back but the co-op revive brings the player.
constexpr glm::vec2 kSavePoint{120, -80};
/// Where the player goes to die: in the camp, a few steps from the save point.
constexpr glm::vec2 kDeathPlace{114, -84};

glm::vec2 At(const json& position) { return {position[0].get<float>(), position[1].get<float>()}; }

std::string Place(glm::vec2 at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

/// The filled cells of a list, each "id xN": "" marks an empty bag cell, a worn cell tells it as its item.
std::vector<std::string> Filled(const json& cells) {
    std::vector<std::string> filled;
    for (const json& cell : cells) {
        const std::string holds = cell.is_object() ? cell["item"].get<std::string>() : cell.get<std::string>();
        if (!holds.empty()) filled.push_back(holds);
    }
    return filled;
}

/// What the starting stalker carries in its bag that a death drops (all of it is Common).
const std::vector<std::string> kStartingBag = {"ammo_r56 x60", "ammo_p9 x24", "bandage x3",
                                               "hardtack x2",  "water x2",    "battery x1"};

class CoopAlone : public coop::Crew {
protected:
    /// A game process alone in the first sector; ads is the local ad card's state (ready, notReady, failing).
    std::size_t Alone(const std::string& name, std::uint64_t seed, const std::string& ads) {
        pilot::MemberOptions options;
        options.name = name;
        options.pilot.contentDir = GREYFEN_CONTENT_DIR;
        options.pilot.seed = seed;
        options.pilot.dataDir = logs_ / (name + "-data");
        options.pilot.size = {320, 180};
        options.pilot.drawEvery = playthrough::kDrawEvery;
        options.pilot.gameArguments = {"--server", server_.Address(), "--ads", ads};
        options.stderrFile = logs_ / (name + ".log");
        const std::size_t member = crew_.Add(options);
        logFiles_.push_back(options.stderrFile);
        Do(member, "enter " + name + " Sector13");
        return member;
    }

    json Me(std::size_t member) { return crew_.State(member, "player"); }
    json Piles(std::size_t member) { return crew_.State(member, "containers piles"); }

    /// Whether a control whose path ends so is shown and takes a finger.
    bool Shown(std::size_t member, const std::string& pathEnd) {
        const auto lines = crew_.Send(member, "controls");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const json control = json::parse(lines[i]);
            const std::string path = control["path"].get<std::string>();
            if (path.size() >= pathEnd.size() && path.ends_with(pathEnd)) return control["reachable"] == true;
        }
        return false;
    }

    /// The number of the first bag cell holding that, as "Bag/Cells/CellNN" names it.
    std::string CellOf(std::size_t member, const std::string& holding) {
        const json bag = Me(member)["bag"];
        for (std::size_t i = 0; i < bag.size(); ++i)
            if (bag[i] == holding) {
                return std::string(i < 10 ? "Bag/Cells/Cell0" : "Bag/Cells/Cell") + std::to_string(i);
            }
        throw pilot::CrewError("no bag cell holds " + holding);
    }

    /// Walks to the death place and, with little health left and neither food nor drink in it, dies of hunger
    /// and thirst.
    json Starve(std::size_t member) {
        Do(member, "walk " + Place(kDeathPlace) + " 20");
        Do(member, "prepare health=0.5 hunger=0 thirst=0");
        return crew_.WaitUntil(
            member, "player", [](const json& me) { return me["dead"] == true; }, 30);
    }

    /// The player lives again, standing at the save point with its needs full.
    void ExpectBackAtTheSavePoint(const json& me) {
        EXPECT_EQ(me["dead"], false);
        EXPECT_LT(glm::distance(At(me["position"]), kSavePoint), 1.0f);
        EXPECT_EQ(me["health"], me["healthMax"]);
        EXPECT_EQ(me["hunger"], me["hungerMax"]);
        EXPECT_EQ(me["thirst"], me["thirstMax"]);
    }

    /// Stands by the pile, opens it with the interaction button and takes everything.
    void TakeAllFrom(std::size_t member, const json& pile) {
        Do(member, "walk " + Place(At(pile["position"])) + " 30 1");
        Do(member, "tap Interaction/Use");
        Do(member, "tap Stash/Panel/Well/Buttons/TakeAll");
        if (Shown(member, "Device/Close")) Do(member, "tap Device/Close");
    }

    /// Lines of the analytics file in the member's data folder that name the event.
    int AnalyticsEvents(const std::string& name, const std::string& event) {
        std::ifstream in(logs_ / (name + "-data") / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + event + "\"") != std::string::npos) ++count;
        return count;
    }
};

TEST_F(CoopAlone, ItemsDroppedAreTakenBackAndEveryWayBackFromDeathWorks) {
    const std::size_t me = Alone("Loner", 303, "ready");
    ASSERT_THAT(Filled(Me(me)["bag"]), IsSupersetOf(kStartingBag));

    // --- A single item drops at once; a stack asks how many, and all of it goes onto the same pile.
    {
        SCOPED_TRACE("dropping and taking back");
        Do(me, "tap InventoryButton");
        Do(me, "tap " + CellOf(me, "battery x1"));
        Do(me, "tap ItemTooltip/Window/Buttons/Drop");
        Do(me, "tap " + CellOf(me, "bandage x3"));
        Do(me, "tap ItemTooltip/Window/Buttons/Drop");
        Do(me, "tap DropDialog/Dialog/Window/Buttons/All");
        Do(me, "tap Device/Close");
        const json piles = Piles(me);
        ASSERT_EQ(piles.size(), 1u) << piles.dump();
        EXPECT_THAT(Filled(piles[0]["items"]), ::testing::UnorderedElementsAre("battery x1", "bandage x3"));
        EXPECT_LT(glm::distance(At(piles[0]["position"]), At(Me(me)["position"])), 1.0f);
        EXPECT_THAT(Filled(Me(me)["bag"]), Not(Contains("battery x1")));

        TakeAllFrom(me, piles[0]);
        EXPECT_THAT(Filled(Me(me)["bag"]), IsSupersetOf(kStartingBag));
        crew_.WaitUntil(
            me, "containers piles", [](const json& left) { return left.empty(); }, 15);
    }

    // --- NEuro: refused without the price, paid with it; the player keeps its bag.
    {
        SCOPED_TRACE("the NEuro revive");
        const json dead = Starve(me);
        EXPECT_TRUE(Shown(me, "RespawnPanel/Box/SavePoint"));
        EXPECT_TRUE(Shown(me, "RespawnPanel/Box/Ad")) << "an ad is ready and the player is alone";
        Do(me, "tap RespawnPanel/Box/Neuro");
        EXPECT_EQ(Me(me)["dead"], true);
        EXPECT_EQ(crew_.State(me, "object RespawnPanel/Box/NoNeuro")["active"], true) << "the player has no NEuro";
        Do(me, "prepare neuro=100");
        Do(me, "tap RespawnPanel/Box/Neuro");
        const json back = Me(me);
        ExpectBackAtTheSavePoint(back);
        EXPECT_EQ(back["neuro"], 0);
        EXPECT_EQ(back["bag"], dead["bag"]);
        EXPECT_TRUE(Piles(me).empty());
        EXPECT_FALSE(Shown(me, "RespawnPanel/Box/SavePoint"));
    }

    // --- The ad: the card runs to its end, and a second later the player is back with its bag.
    {
        SCOPED_TRACE("the ad revive");
        const json dead = Starve(me);
        Do(me, "tap RespawnPanel/Box/Ad");
        EXPECT_EQ(Me(me)["dead"], true);
        const json back = crew_.WaitUntil(
            me, "player", [](const json& state) { return state["dead"] == false; }, 15);
        ExpectBackAtTheSavePoint(back);
        EXPECT_EQ(back["bag"], dead["bag"]);
        EXPECT_TRUE(Piles(me).empty());
        EXPECT_EQ(AnalyticsEvents("Loner", "Add_Revive"), 1);
    }

    // --- The save point: the bag's items stay where the player died, and it walks back and takes them.
    {
        SCOPED_TRACE("the save-point revive");
        const json dead = Starve(me);
        Do(me, "tap RespawnPanel/Box/SavePoint");
        const json back = Me(me);
        ExpectBackAtTheSavePoint(back);
        // The worn backpack is taken off and goes with the bag's items; the rest of the gear stays worn.
        std::vector<std::string> lost = Filled(dead["bag"]);
        lost.push_back("satchel x1");
        EXPECT_THAT(Filled(back["bag"]), ::testing::IsEmpty());
        EXPECT_THAT(Filled(back["worn"]), Not(Contains("satchel x1")));
        EXPECT_EQ(back["worn"].size() + 1, dead["worn"].size());
        const json piles = Piles(me);
        ASSERT_EQ(piles.size(), 1u) << piles.dump();
        EXPECT_LT(glm::distance(At(piles[0]["position"]), At(dead["position"])), 1.0f);
        EXPECT_THAT(Filled(piles[0]["items"]), ::testing::UnorderedElementsAreArray(lost));
        TakeAllFrom(me, piles[0]);
        EXPECT_THAT(Filled(Me(me)["bag"]), ::testing::UnorderedElementsAreArray(lost));
    }

    // --- The countdown: untouched, it brings the player back after 30 s with the same loss.
    {
        SCOPED_TRACE("the countdown");
        const json dead = Starve(me);
        crew_.Step(29);
        EXPECT_EQ(Me(me)["dead"], true);
        const json back = crew_.WaitUntil(
            me, "player", [](const json& state) { return state["dead"] == false; }, 3);
        ExpectBackAtTheSavePoint(back);
        const json piles = Piles(me);
        ASSERT_EQ(piles.size(), 1u) << piles.dump();
        EXPECT_THAT(Filled(piles[0]["items"]), ::testing::UnorderedElementsAreArray(Filled(dead["bag"])));
    }
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

/// Without a ready ad the panel offers no ad revive, whether the ad is still loading or its loads fail.
TEST_F(CoopAlone, WithoutAReadyAdThePanelOffersNoAd) {
    const std::size_t loading = Alone("Waiting", 304, "notReady"), failing = Alone("Unlucky", 305, "failing");
    for (const std::size_t member : {loading, failing}) {
        SCOPED_TRACE(crew_.Name(member));
        Starve(member);
        EXPECT_TRUE(Shown(member, "RespawnPanel/Box/SavePoint"));
        EXPECT_TRUE(Shown(member, "RespawnPanel/Box/Neuro"));
        EXPECT_FALSE(Shown(member, "RespawnPanel/Box/Ad"));
    }
}

}  // namespace
