// A pile in a room: the host drops a scoped, half-loaded rifle and the armour it wore beside a second player;
// every client sees them in the pile as they were in the host's bag. A third player who joins later sees the
// pile as it is. While the second player has it open, the host cannot open it to take from it; the second
// player takes everything, and the rifle and the armour arrive unchanged in that player's bag while the pile
// goes from every client.
#include "coop_piles.h"

#include <gmock/gmock.h>

namespace {

using coop::CellName;
using coop::CellOf;
using coop::IndexOf;
using coop::json;
using coop::Piles;
using coop::WithoutAmount;

/// The host's prepared save: a stalker in the first sector with a rifle in the bag that carries a scope, 12 of its
/// 25 rounds and 700 of its 1100 durability, and a flak vest worn down to 260 of its 500.
const std::filesystem::path kHostSave = coop::PreparedSave("pile_host.json");

constexpr const char* kRifle = "osprey";
constexpr const char* kVest = "flak_vest";

class CoopPile : public coop::PileCrew {
protected:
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
