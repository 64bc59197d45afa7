/*
 * Repeats the drops inside a room, where a pile is shared and its contents travel as calls. Each
 * test drops something, lets SharedPiles serve the room until the calls have come back, and then
 * checks both the pile's cells and the names and number of the calls heard. Items are expected to
 * travel as JSON records, one call for each unit, with weapons under a call name of their own.
 */
#include "inventory/drops/drop_manager.h"

#include "engine/net/network_view.h"
#include "inventory/drops/drops_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// DropsTest in a room that this client opens and another player joins.
class DropRoomTest : public testing_support::RoomTest<testing_support::DropsTest> {
protected:
    DropRoomTest() {
        UseRooms(store);
        EngineOpensOtherJoins();
    }

    /// The room's piles, once every call sent so far has come back round.
    std::vector<PlayerContainer*> SharedPiles() {
        Serve(20);
        std::vector<PlayerContainer*> found;
        // The network view tells a room pile from a local one: the fixture's shared template has
        // it and the offline template does not.
        for (PlayerContainer* pile : Piles())
            if (pile->Owner().GetComponent<engine::NetworkView>()) found.push_back(pile);
        return found;
    }
};

TEST_F(DropRoomTest, TwelveCartridgesMakeOneRoomPileFilledByTheirRecords) {
    ASSERT_TRUE(manager->DropItem({0, 0}, Copy("ammo_r56"), 12));
    const auto piles = SharedPiles();
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(Units(*piles[0], "ammo_r56"), 12);
    // Twelve calls arrive, one for each cartridge, but they must stack into a single cell instead
    // of spreading over the pile.
    int filled = 0;
    for (ItemSlot* cell : piles[0]->ItemSlots()) filled += cell->HasItem();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(CallsHeard("AddItemRPCByJSON").size(), 12u);
    EXPECT_TRUE(CallsHeard("AddItemRPC").empty());
    EXPECT_TRUE(CallsHeard("AddItemRPC2").empty());
}

TEST_F(DropRoomTest, AScopedHalfLoadedWeaponAndAWornArmourArriveAsTheyWere) {
    const auto rifle = DropScopedRifleAndWornVest();
    const auto piles = SharedPiles();
    ASSERT_EQ(piles.size(), 1u);
    ExpectScopedRifleAndWornVest(*piles[0], rifle);
    EXPECT_EQ(CallsHeard("AddWeaponRPCByJSON").size(), 1u);
    EXPECT_EQ(CallsHeard("AddItemRPCByJSON").size(), 1u);
}

TEST_F(DropRoomTest, TheDeathPileIsSentAsRecordsAndGoesForEveryoneAfterItsLifetime) {
    auto rifle = std::dynamic_pointer_cast<Weapon>(Put(Cell(0), "rifle"));
    rifle->Ammo.x = 7;
    Put(Cell(1), "bandage", 3);
    // The lifetime is shortened before the pile is made, so that its end comes soon enough to wait
    // for.
    manager->pileLifetime = 2;
    manager->DropBackpack({0, 0}, *controller);
    const auto piles = SharedPiles();
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(Units(*piles[0], "bandage"), 3);
    EXPECT_FALSE(Cell(0).HasItem());
    EXPECT_FALSE(Cell(1).HasItem());
    EXPECT_EQ(CallsHeard("AddWeaponRPCByJSON").size(), 1u);
    // Three bandages make three item records, while the rifle is counted above as the one weapon
    // record.
    EXPECT_EQ(CallsHeard("AddItemRPCByJSON").size(), 3u);
    EXPECT_TRUE(CallsHeard("AddItemRPC").empty());
    for (ItemSlot* cell : piles[0]->ItemSlots()) {
        if (auto weapon = std::dynamic_pointer_cast<Weapon>(cell->GetItem())) {
            EXPECT_EQ(weapon->Ammo.x, 7);
        }
    }

    // The id is read while the pile still exists. Waiting on the id and not on the pointer lets
    // the test see the view leave the room without touching a pile that may be gone.
    const std::int64_t view = piles[0]->Owner().GetComponent<engine::NetworkView>()->ViewId();
    EXPECT_TRUE(Until([&] { return rooms_->FindView(view) == nullptr; }));
    EXPECT_TRUE(SharedPiles().empty());
}

}  // namespace
}  // namespace greyfen
