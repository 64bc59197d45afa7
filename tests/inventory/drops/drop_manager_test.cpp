/*
 * Checks where the drop manager puts items and how long its piles last. An item goes to a
 * container within reach that can take it, and whatever finds no place there goes into a new pile
 * at the drop position. Bodies, distant containers and ones that are open are passed over. The
 * later tests follow a pile through its lifetime and back to the pool, and a death that spreads
 * the bag over several piles. Nearly all of them read the result through Piles and Units.
 */
#include "inventory/drops/drop_manager.h"

#include "inventory/drops/drops_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using DropManagerTest = testing_support::DropsTest;

TEST_F(DropManagerTest, APileWinsOverANearerBodyWhicheverComesFirstAndABodyAloneGetsANewPile) {
    // The pile lies 3 away and the body 2 away, so distance alone would choose the body. Running
    // both orders of creation shows that the choice does not hang on which was made first.
    for (const bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "the body made first" : "the pile made first");
        PlayerContainer* body = bodyFirst ? &Body({2, 0}) : nullptr;
        PlayerContainer* pile = manager->CreateNewPlayerDropContainer({-3, 0});
        if (!body) body = &Body({2, 0});
        Advance(0.1);
        ASSERT_NE(pile, nullptr);
        EXPECT_EQ(manager->GetClosestContainer({0, 0}), pile);
        ASSERT_TRUE(manager->DropItem({0, 0}, Copy("rifle")));
        EXPECT_EQ(Units(*pile, "rifle"), 1);
        EXPECT_TRUE(Empty(*body));
        // Pile and body are both removed, so that the next turn and the part after the loop start
        // with neither in reach.
        manager->ReturnToPull(*pile);
        body->Owner().Destroy();
        Frame();
    }

    PlayerContainer& body = Body({2, 0});
    Advance(0.1);
    // The lookup does return a body when nothing else is near, yet DropItem must not fill it. The
    // two calls therefore differ, and a caller cannot take the lookup's answer as the place where
    // an item will land.
    EXPECT_EQ(manager->GetClosestContainer({0, 0}), &body);
    ASSERT_TRUE(manager->DropItem({0, 0}, Copy("rifle")));
    EXPECT_TRUE(Empty(body));
    const auto piles = Piles();
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(Units(*piles[0], "rifle"), 1);
    EXPECT_EQ(piles[0]->Owner().Position(), glm::vec2(0, 0));
}

TEST_F(DropManagerTest, AContainerFarAwayOrFullIsPassedOverAndWhatDoesNotFitGoesIntoANewPile) {
    PlayerContainer& far = Container("Far", {6, 0});
    PlayerContainer& box = Container("Box", {1, 0});
    // Three helmets take a cell each and 20 rounds take the fourth, so the box has no free cell
    // but still has room in its stack of rounds.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(box.AddItem(Copy("helmet")));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(box.AddItem(Copy("ammo_r56")));
    Advance(0.1);

    // A helmet finds no cell in the box: it goes into a new pile instead of being lost.
    ASSERT_TRUE(manager->DropItem({0, 0}, Copy("helmet")));
    EXPECT_EQ(Units(box, "helmet"), 3);
    ASSERT_EQ(Piles().size(), 1u);
    EXPECT_EQ(Units(*Piles()[0], "helmet"), 1);
    EXPECT_TRUE(Empty(far));

    // 25 cartridges: 10 fill the box's stack to its limit, 15 go into a new pile beside it.
    PlayerContainer* first = Piles()[0];
    // The helmet's pile is taken away first; otherwise the leftover rounds could join it, and the
    // count would not show that a new pile was made.
    manager->ReturnToPull(*first);
    ASSERT_TRUE(manager->DropItem({0, 0}, Copy("ammo_r56"), 25));
    EXPECT_EQ(Units(box, "ammo_r56"), 30);
    ASSERT_EQ(Piles().size(), 1u);
    EXPECT_EQ(Units(*Piles()[0], "ammo_r56"), 15);
    EXPECT_TRUE(Empty(far));
}

TEST_F(DropManagerTest, AContainerAnotherPlayerHasOpenIsPassedOver) {
    PlayerContainer& box = Container("Box", {1, 0});
    box.isOpenedByPlayerNow = true;
    Advance(0.1);
    ASSERT_TRUE(manager->DropItem({0, 0}, Copy("helmet")));
    EXPECT_TRUE(Empty(box));
    ASSERT_EQ(Piles().size(), 1u);
    EXPECT_EQ(Units(*Piles()[0], "helmet"), 1);

    box.isOpenedByPlayerNow = false;
    // Dropped at x = 2, the helmet has the box 1 away and the earlier pile 2 away, so the box,
    // closed again, is the nearer choice.
    ASSERT_TRUE(manager->DropItem({2, 0}, Copy("helmet")));
    EXPECT_EQ(Units(box, "helmet"), 1);
}

TEST_F(DropManagerTest, AScopedHalfLoadedWeaponAndAWornArmourLieInThePileAsTheyWere) {
    const auto rifle = DropScopedRifleAndWornVest();
    ASSERT_EQ(Piles().size(), 1u);
    ExpectScopedRifleAndWornVest(*Piles()[0], rifle);
}

TEST_F(DropManagerTest, APileGoesWithWhatItHoldsAfterItsLifetimeAndAnEarlierReturnIsNotRepeated) {
    ASSERT_TRUE(manager->DropItem({0, 0}, Copy("helmet")));
    // The second drop is 9 away from the first, too far to join its pile, so two piles are made.
    ASSERT_TRUE(manager->DropItem({9, 0}, Copy("vest")));
    ASSERT_EQ(Piles().size(), 2u);
    PlayerContainer* emptied = Piles()[1];
    Advance(10);
    manager->ReturnToPull(*emptied);
    ASSERT_EQ(Piles().size(), 1u);
    // The remaining pile is 10 + 169 = 179 seconds old here and must still lie; the 2 seconds
    // added below bring it to 181, when it must be gone.
    Advance(169);
    ASSERT_EQ(Piles().size(), 1u);
    EXPECT_EQ(Units(*Piles()[0], "helmet"), 1);
    Advance(2);
    EXPECT_TRUE(Piles().empty());
    // Each pile came back to the dead-drops pool once.
    EXPECT_EQ(manager->dropsPull->Pool()->CountInactive(), 2u);
}

TEST_F(DropManagerTest, DeathDropsTheBagButWhatNeverDropsAndFillsMorePilesWhenOneIsFull) {
    auto rifle = Put(Cell(0), "rifle");
    rifle->rarityType = RarityConfig::RarityType::Mythical;
    auto vest = Put(Cell(1), "vest");
    vest->rarityType = RarityConfig::RarityType::Rare;
    Put(Cell(2), "bandage", 40);
    Put(Cell(3), "ammo_r56", 12);
    Put(Cell(4), "helmet");
    Put(Cell(5), "detector");
    // The bag has six cells, 0 to 5, so this one lies outside it. What it holds, like the worn
    // helmet, must survive the death.
    auto quick = Put(Cell(6), "bandage", 2);
    auto worn = Put(Worn(0), "helmet");
    auto backpack = testing_support::MadeItem<Backpack>("pack");
    backpack->Type = ItemType::Backpack;
    backpack->icon = std::make_shared<engine::Sprite>();

    manager->DropBackpack({1, 1}, *controller, backpack->GetCopy());
    const auto piles = Piles();
    // Six pieces go into piles of four cells, so one pile cannot hold them and a second is needed
    // at the same spot.
    ASSERT_EQ(piles.size(), 2u);
    int bandages = 0;
    int pieces = 0;
    for (PlayerContainer* pile : piles) {
        EXPECT_EQ(pile->Owner().Position(), glm::vec2(1, 1));
        bandages += Units(*pile, "bandage");
        for (ItemSlot* cell : pile->ItemSlots()) pieces += cell->HasItem();
        EXPECT_EQ(Units(*pile, "rifle"), 0);
    }
    EXPECT_EQ(bandages, 40);
    EXPECT_EQ(pieces, 6);  // the backpack, the vest, the bandages, the rounds, the helmet and the detector
    EXPECT_EQ(Cell(0).GetItem(), rifle);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_FALSE(Cell(i).HasItem());
    EXPECT_EQ(Cell(6).GetItem(), quick);
    EXPECT_EQ(Worn(0).GetItem(), worn);

    // The pile with the backpack lies as the backpack; taken out, it stands as a pile again.
    PlayerContainer& first = *piles[0];
    EXPECT_FLOAT_EQ(first.Owner().LocalRotation(), -90);
    EXPECT_EQ(first.Owner().LocalScale(), glm::vec2(5, 5));
    EXPECT_FLOAT_EQ(piles[1]->Owner().LocalRotation(), 0);
    for (ItemSlot* cell : first.ItemSlots())
        if (cell->GetItem() && cell->GetItem()->Type == ItemType::Backpack) {
            // No Frame follows the emptying of the cell, so the pile has to change its rotation
            // and scale in direct response to the change in the cell.
            cell->SetItem(nullptr);
            cell->SetAmount(0);
        }
    EXPECT_FLOAT_EQ(first.Owner().LocalRotation(), 0);
    EXPECT_EQ(first.Owner().LocalScale(), glm::vec2(3, 3));
}

}  // namespace
}  // namespace greyfen
