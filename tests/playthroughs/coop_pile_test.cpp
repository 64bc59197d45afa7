// A pile in a room: the host drops a scoped, half-loaded rifle and the armour it wore beside a second player;
// every client sees them in the pile as they were in the host's bag. A third player who joins later sees the
// pile as it is. While the second player has it open, the host cannot open it to take from it; the second
// player takes everything, and the rifle and the armour arrive unchanged in that player's bag while the pile
// goes from every client.
#include "coop.h"

#include "app/configuration.h"
#include "core/saves/b64x.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

using coop::json;

/// The host's prepared save: a stalker in the first sector with a rifle in the bag that carries a scope, 12 of its
/// 25 rounds and 700 of its 1100 durability, and a flak vest worn down to 260 of its 500.
const std::filesystem::path kHostSave =
    std::filesystem::path(GREYFEN_TEST_CONTENT_DIR).parent_path() / "data/saves/pile_host.json";

constexpr const char* kRifle = "osprey";
constexpr const char* kVest = "flak_vest";

/// A cell as the "player" and "containers" queries tell it, without its amount: what must pass through a pile.
json WithoutAmount(json cell) {
    cell.erase("amount");
    return cell;
}

/// The first cell of a list that holds the item, if any.
std::optional<json> CellOf(const json& cells, const std::string& id) {
    for (const json& cell : cells)
        if (!cell.is_null() && cell["id"] == id) return cell;
    return std::nullopt;
}

int IndexOf(const json& cells, const std::string& id) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].is_null() && cells[i]["id"] == id) return static_cast<int>(i);
    return -1;
}

/// The piles of dropped items that a member sees.
std::vector<json> Piles(const json& containers) {
    std::vector<json> piles;
    for (const json& container : containers)
        if (container["pile"] == true) piles.push_back(container);
    return piles;
}

std::string CellName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Bag/Cells/Cell%02d", i);
    return name;
}

class CoopPile : public coop::Crew {
protected:
    /// A game process that plays a prepared save, as a player does: the menu, the save's card, into its sector.
    std::size_t Veteran(const std::string& name, std::uint64_t seed, const std::filesystem::path& save) {
        std::ifstream in(save);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.empty()) throw pilot::CrewError("no prepared save " + save.string());
        const auto saves = logs_ / (name + "-data") / "saves";
        std::filesystem::create_directories(saves);
        std::ofstream(saves / (name + ".json")) << greyfen::B64X::Encrypt(text, greyfen::Configuration{}.saveKey);
        const std::size_t member = Player(name, seed, "");
        crew_.Step(2);
        Do(member, "tap Card0");
        // In the sector once the save's worn items are on.
        crew_.WaitUntil(
            member, "player",
            [](const json& bag) {
                return std::any_of(bag["worn"].begin(), bag["worn"].end(),
                                   [](const json& cell) { return cell["holds"].is_object(); });
            },
            60);
        crew_.Step(4);
        return member;
    }

    json Bag(std::size_t member) { return crew_.State(member, "player"); }

    /// Drops what a bag cell holds through its tooltip, as a player does.
    void DropFromCell(std::size_t member, int cell) {
        Do(member, "tap " + CellName(cell));
        crew_.Step(0.3);
        Do(member, "tap ItemTooltip/Window/Buttons/Drop");
        crew_.Step(0.5);
    }

    /// Waits until the member sees exactly one pile, holding the two items as given; returns that pile.
    json WaitForPileOf(std::size_t member, const json& rifle, const json& vest) {
        SCOPED_TRACE(crew_.Name(member) + " sees the pile");
        const json containers = crew_.WaitUntil(
            member, "containers",
            [&](const json& seen) {
                const auto piles = Piles(seen);
                return piles.size() == 1 && CellOf(piles[0]["cells"], kRifle) && CellOf(piles[0]["cells"], kVest);
            },
            coop::kSoon);
        const json pile = Piles(containers).front();
        EXPECT_EQ(WithoutAmount(*CellOf(pile["cells"], kRifle)), rifle);
        EXPECT_EQ(WithoutAmount(*CellOf(pile["cells"], kVest)), vest);
        return pile;
    }

    /// Where the member's own character stands.
    glm::vec2 OwnPosition(std::size_t member) {
        const json online = Online(member);
        for (const json& view : online["views"])
            if (view["mine"] == true && view["template"] == "online_player")
                return {view["position"][0].get<float>(), view["position"][1].get<float>()};
        throw pilot::CrewError(crew_.Name(member) + " has no character of its own online");
    }

    /// Pushes the stick toward a place in short legs, the others running meanwhile, until the member's character
    /// stands within reach of it.
    void WalkTo(std::size_t member, glm::vec2 place, float reach = 0.5f) {
        for (int leg = 0; leg < 120; ++leg) {
            const glm::vec2 offset = place - OwnPosition(member);
            if (glm::length(offset) <= reach) return;
            const glm::vec2 push = glm::normalize(offset);
            const double seconds = std::min(0.25, glm::length(offset) / 6.0);
            Do(member,
               "stick " + std::to_string(push.x) + " " + std::to_string(push.y) + " " + std::to_string(seconds));
            crew_.Step(0.05);
        }
        throw pilot::CrewError(crew_.Name(member) + " did not come near the pile");
    }
};

TEST_F(CoopPile, AScopedHalfLoadedRifleAndAWornVestPassThroughAPileThatALateJoinerSeesAndOneHolderUses) {
    const std::size_t host = Veteran("Host", 611, kHostSave), guest = Player("Guest", 622), late = Player("Late", 633);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(6);

    // --- The host takes the vest off and drops it and the rifle through their tooltips.
    Do(host, "tap InventoryButton");
    crew_.Step(0.3);
    json bag = Bag(host);
    const json rifle = WithoutAmount(*CellOf(bag["cells"], kRifle));
    ASSERT_EQ(rifle["sight"], "sight_scope4") << bag.dump();
    ASSERT_EQ(rifle["rounds"], 12) << bag.dump();
    ASSERT_EQ(rifle["durability"], 700) << bag.dump();
    Do(host, "drag Slots/Chest " + CellName(20));
    bag = Bag(host);
    ASSERT_TRUE(bag["cells"][20].is_object()) << "the vest did not come off: " << bag.dump();
    const json vest = WithoutAmount(bag["cells"][20]);
    ASSERT_EQ(vest["id"], kVest);
    ASSERT_EQ(vest["durability"], 260) << bag.dump();
    DropFromCell(host, IndexOf(bag["cells"], kRifle));
    DropFromCell(host, 20);
    bag = Bag(host);
    EXPECT_FALSE(CellOf(bag["cells"], kRifle));
    EXPECT_FALSE(CellOf(bag["cells"], kVest));
    Do(host, "tap Device/Close");

    // --- Both see the pile holding the two as they were.
    const json pile = WaitForPileOf(host, rifle, vest);
    WaitForPileOf(guest, rifle, vest);
    const glm::vec2 at{pile["position"][0].get<float>(), pile["position"][1].get<float>()};

    // --- The guest walks up to it and opens it; every client marks it open.
    WalkTo(guest, at);
    Do(guest, "tap Interaction/Use");
    crew_.Step(0.5);
    EXPECT_EQ(crew_.State(guest, "object Windows/Stash")["active"], true);
    for (std::size_t member : {host, guest})
        crew_.WaitUntil(
            member, "containers",
            [](const json& seen) {
                const auto piles = Piles(seen);
                return piles.size() == 1 && piles[0]["open"] == true;
            },
            coop::kSoon);

    // --- A late joiner sees the pile as it is: both items, and open.
    GoOnlineByTab(late, true);
    {
        const json seen = WaitForPileOf(late, rifle, vest);
        EXPECT_EQ(seen["open"], true);
    }

    // --- The host, beside the pile, cannot open it while the guest holds it: nothing leaves it.
    Do(host, "tap Interaction/Use");
    crew_.Step(0.5);
    EXPECT_EQ(crew_.State(host, "object Windows/Stash")["active"], false);
    EXPECT_FALSE(CellOf(Bag(host)["cells"], kRifle));
    WaitForPileOf(host, rifle, vest);

    // --- The guest takes everything: the two arrive unchanged, and the pile goes from every client.
    Do(guest, "tap TakeAll");
    crew_.Step(0.5);
    bag = Bag(guest);
    ASSERT_TRUE(CellOf(bag["cells"], kRifle)) << bag.dump();
    ASSERT_TRUE(CellOf(bag["cells"], kVest)) << bag.dump();
    EXPECT_EQ(WithoutAmount(*CellOf(bag["cells"], kRifle)), rifle);
    EXPECT_EQ(WithoutAmount(*CellOf(bag["cells"], kVest)), vest);
    for (std::size_t member : {host, guest, late})
        crew_.WaitUntil(
            member, "containers", [](const json& seen) { return Piles(seen).empty(); }, coop::kSoon);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
