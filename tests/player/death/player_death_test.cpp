/*
 * Checks death and revive for a single player, without a room: what death switches off, the
 * countdown on real time, the ways back to life and what falls from the bag. Tests bring health to
 * zero through Kill and then move the clock or press the panel's buttons. Each way of reviving
 * ends the wait for a revive, so a later press must neither pay nor drop anything again. The last
 * tests call the backpack drop directly and compare the bag, the worn slot and the piles in the
 * scene.
 */
#include "core/saves/load_resources.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/character_equipment.h"
#include "inventory/drops/drop_item_menu.h"
#include "inventory/equipment_slot.h"
#include "model/items/wearable_item.h"
#include "player/aim/human_aim.h"
#include "player/death/death_fixture.h"
#include "player/stats/player_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing_support::DeathTest;

TEST_F(DeathTest, HealthAtZeroKillsThePlayerOnceAndShowsThePanelAndTheCountdown) {
    // The record needs an inventory first, otherwise its absence after the death would prove
    // nothing.
    record->inventory.emplace();
    Kill();
    EXPECT_TRUE(stats->IsDead);
    EXPECT_TRUE(CountdownShown());
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(character->IsTargeted());
    EXPECT_FALSE(shooting->canShoot);
    EXPECT_FALSE(character->rigidbody2D->Enabled());
    EXPECT_TRUE(character->animator->GetBool("IsDead"));
    EXPECT_FALSE(record->inventory.has_value());  // a save written while dead holds no inventory
    EXPECT_TRUE(death->AwaitsRevive());
    EXPECT_FALSE(adButton->Owner().ActiveSelf());  // no advertisement is ready

    // Health changing again while dead starts no second death.
    counter->Owner().SetActive(false);
    // The countdown was hidden by hand just before. A second death would show it again, so its
    // staying hidden proves that the further drop in health was ignored.
    stats->Health()->SetCurrentValue(-5);
    EXPECT_FALSE(CountdownShown());
}

TEST_F(DeathTest, DeathClosesTheBagsAmountDialogs) {
    // Each dialog stands on a canvas of its own, outside what the interface controller hides.
    const auto dialog = [&]<typename Dialog>(const char* name) {
        // The root stays inactive until the panel has been assigned, so the dialog does not become
        // active with its panel still unset.
        engine::SceneObject& root = scene_->CreateObject(name);
        root.SetActive(false);
        Dialog* made = &root.AddComponent<Dialog>();
        made->panel = &root.CreateChild("Panel");
        root.SetActive(true);
        return made;
    };
    // The dialog type appears only as a template parameter of the lambda and cannot be deduced
    // from the name passed in, so operator() has to be called explicitly.
    auto* drop = dialog.operator()<DropItemMenu>("DropDialog");
    auto* split = dialog.operator()<ItemSeparationMenu>("AmountDialog");
    Frame();
    ASSERT_TRUE(drop->IsShown());
    ASSERT_TRUE(split->IsShown());
    record->inventory.emplace();
    Kill();
    EXPECT_FALSE(drop->IsShown());
    EXPECT_FALSE(split->IsShown());
}

TEST_F(DeathTest, TheCountdownShowsRoundedSecondsOnRealTimeAndRevivesAtTheSavePointPastHalfASecondAfterZero) {
    // Read before the death so that every step below can be stated as seconds since it.
    const double died = clock_.Now();
    Kill();
    struct Step {
        double sinceDeath;
        std::string shown;
    };
    // Whole seconds left, halves to even: 29.6 and 29.5 -> "30", 28.5 -> "28", 0.5 and -0.5 -> "0".
    for (const Step& step : {Step{0.4, "30"}, Step{0.5, "30"}, Step{1.5, "28"}, Step{29.5, "0"}, Step{30.5, "0"}}) {
        // Moves the clock by the difference to the wanted moment, so that time used by earlier
        // steps does not add up. From 0.4 to 0.5 that is only 0.1 s, which leaves 29.5 of the 30
        // seconds.
        clock_.Advance(died + step.sinceDeath - clock_.Now());
        engine_.Frame();
        EXPECT_EQ(counterText->Text(), step.shown) << "after " << step.sinceDeath;
        EXPECT_EQ(panelText->Text(), step.shown);
        EXPECT_TRUE(stats->IsDead);
    }
    // The last step stood exactly half a second past zero and the player was still dead. One more
    // frame goes beyond that limit and brings the revive.
    Frame();
    EXPECT_FALSE(stats->IsDead);
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(character->Owner().Position(), glm::vec2(5, 7));
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), stats->Health()->maxValue().Value());
    EXPECT_TRUE(character->IsTargeted());
    EXPECT_TRUE(shooting->canShoot);
    EXPECT_TRUE(character->rigidbody2D->Enabled());
    EXPECT_FALSE(character->animator->GetBool("IsDead"));
    EXPECT_TRUE(record->inventory.has_value());  // the revive saved the items again
}

TEST_F(DeathTest, APauseLongerThanTheCountdownRevivesInTheFirstFrameAfterIt) {
    Kill();
    Frame();
    clock_.Advance(40);  // real time ran while the game was away
    Frame();
    EXPECT_FALSE(stats->IsDead);
}

TEST_F(DeathTest, NeuroPaysOneReviveAtExactlyItsPriceAndASecondPressPaysNothing) {
    stats->NEuro.SetValue(100);
    Kill();
    panel->CashRespawn();
    EXPECT_FALSE(stats->IsDead);
    EXPECT_FLOAT_EQ(stats->NEuro.Value(), 0);
    // Enough for further revives, so an unchanged 300 shows that the presses were refused because
    // no revive is awaited, not for want of money.
    stats->NEuro.SetValue(300);
    panel->CashRespawn();
    panel->RegularRevive();
    EXPECT_FLOAT_EQ(stats->NEuro.Value(), 300);
    EXPECT_FALSE(death->AwaitsRevive());
}

TEST_F(DeathTest,
       TooLittleNeuroShowsTheShopLinkAndStopsTheCountdownHereUntilItIsShownAgainAndTheNextDeathStartsWithoutIt) {
    // One short of the price of 100, the nearest amount that must still be refused.
    stats->NEuro.SetValue(99);
    Kill();
    panel->CashRespawn();
    EXPECT_TRUE(stats->IsDead);
    EXPECT_FLOAT_EQ(stats->NEuro.Value(), 99);
    EXPECT_TRUE(noNeuro->ActiveSelf());
    EXPECT_FALSE(CountdownShown());
    // Longer than the whole countdown, so a countdown merely hidden but still running would have
    // revived the player by now.
    Advance(40);
    EXPECT_TRUE(stats->IsDead);  // no automatic revive while the countdown is hidden
    // Showing the countdown again starts it from the full 30 seconds and does not resume the old
    // one, which is why 31 more seconds are needed for the revive.
    panel->ReactiveteCounter();
    EXPECT_FALSE(noNeuro->ActiveSelf());  // the notice's own button asked for the countdown: it is answered
    Frame();
    EXPECT_EQ(counterText->Text(), "30");
    Advance(31);
    EXPECT_FALSE(stats->IsDead);
    // The next death's panel opens without the link: nothing has been refused yet.
    Kill();
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(noNeuro->ActiveSelf());
}

TEST_F(DeathTest, WithoutASavePointOneReviveLeadsToTheFirstLocationAndTheRunningCountdownDropsNothingMore) {
    locations->CurrentLocation = MakeLocation("Sector_14", false, {0, 0});
    stats->NEuro.SetValue(500);
    Kill();
    death->ReviveNoSaveZone();
    EXPECT_EQ(locations->CurrentLocation, first);
    EXPECT_EQ(character->Owner().Position(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), stats->Health()->maxValue().Value());
    // The scene change is under way, the panel still up: nothing more is accepted, paid or dropped.
    EXPECT_TRUE(stats->IsDead);
    panel->CashRespawn();
    EXPECT_FLOAT_EQ(stats->NEuro.Value(), 500);
    death->ReviveNoSaveZone();
    EXPECT_FALSE(death->AwaitsRevive());
}

TEST_F(DeathTest, TheSavePointButtonRevivesAtTheSavePointAndStopsTheCountdown) {
    Kill();
    // Far from the end of the countdown, so the revive that follows can only come from the button.
    Advance(3);
    panel->RegularRevive();
    EXPECT_FALSE(stats->IsDead);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(character->Owner().Position(), glm::vec2(5, 7));
}

// The outcome depends on room in the bag and on rarity. A common backpack with a full bag goes
// into the pile, a mythical one with a full bag stays worn because it has nowhere to go, and a
// mythical one with room moves into the bag and remains there.
TEST_F(DeathTest, AWornBackpackComesOffWithItsModifiersAndAFullBagSendsItStraightIntoThePileUnlessItNeverDrops) {
    struct Case {
        RarityConfig::RarityType rarity;
        bool fullBag;
        bool staysWorn;
        bool inPile;
    };
    using enum RarityConfig::RarityType;
    for (const Case& test :
         {Case{Common, true, false, true}, Case{Mythical, true, true, false}, Case{Mythical, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.rarity) << (test.fullBag ? " full" : " room"));
        // Cells 0 to 5 are the bag proper, 6 and 7 the quick-use row. The row is filled in every
        // case, so a backpack taken off can find room only in the bag, and a full bag puts exactly
        // six bandages in the pile.
        for (int cell = 0; cell < 8; ++cell)
            if (test.fullBag || cell >= 6) Put(cell, "items/bandage.json", 1);
        auto backpack = content.Copy<WearableItem>("items/backpack.json");
        backpack->rarityType = test.rarity;
        EquipmentSlot* worn = equipment->SlotOf(EquipmentType::Backpack);
        worn->SetItem(backpack);
        worn->SetAmount(1);
        StatsSystem::ModifiableStat* limit = backpack->additiveMods.at(0).Stat();
        ASSERT_NE(limit, nullptr);
        // Read before Equip adds the modifier, so that equality later means the modifier was
        // removed again.
        const float bare = limit->Value();
        backpack->Equip();
        // Piles from earlier cases stay in the scene, so the new one is found by its place at the
        // end of the list.
        const std::size_t before = Piles().size();

        death->DropBackpackContainer();
        ASSERT_EQ(Piles().size(), before + 1);
        greyfen::PlayerContainer& pile = *Piles().back();
        EXPECT_EQ(pile.ItemCount("bandage"), test.fullBag ? 6 : 0);  // the bag proper; the quick-use row stays
        EXPECT_EQ(pile.ItemCount("pack"), test.inPile ? 1 : 0);
        EXPECT_EQ(worn->GetItem() == backpack, test.staysWorn);
        EXPECT_EQ(limit->Value() == bare, !test.staysWorn);  // taken off, its modifier goes with it
        // One that never drops and found room stays with the player, in the bag.
        EXPECT_EQ(inventory->ItemCount("pack"), !test.staysWorn && !test.inPile ? 1 : 0);
        // A backpack still worn keeps its modifier on the shared stat. Unequipping it here keeps
        // that modifier out of the value the next case reads as bare.
        if (test.staysWorn) backpack->Unequip();
        worn->SetItem(nullptr);
        for (ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots()) cell->SetItem(nullptr);
    }
}

TEST_F(DeathTest, AnEmptyBagWithoutABackpackMakesNoPileAndRareItemsStayWithThePlayer) {
    death->DropBackpackContainer();
    EXPECT_TRUE(Piles().empty());
    auto kit = Put(0, "items/kit.json", 1);
    // The rarity is changed after the kit was put in its cell, which works because the cell holds
    // the same object. The final check compares that very object, not just an item of the same
    // kind.
    kit->rarityType = RarityConfig::RarityType::Unique;
    death->DropBackpackContainer();
    ASSERT_EQ(Piles().size(), 1u);  // an empty pile, as the rule says
    EXPECT_TRUE(Piles().front()->CheckIsEmpty());
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots().at(0)->GetItem(), kit);
}

}  // namespace
}  // namespace greyfen
