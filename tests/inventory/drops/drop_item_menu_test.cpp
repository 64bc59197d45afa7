/*
 * Drives the drop dialog and the tooltip by calling their click handlers, then reads the outcome
 * from the bag's cells and from the piles in the world. A cell is first shown in the dialog or the
 * tooltip, and the click that follows acts on that cell. A single item goes straight from the
 * tooltip to a pile, while a stack leads on to the dialog, where the slider sets the amount.
 */
#include "inventory/drops/drop_item_menu.h"

#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "inventory/drops/drops_fixture.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "model/items/module.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The drop dialog and the tooltip over the inventory and drop manager of DropsTest.
class DropItemMenuTest : public testing_support::DropsTest {
protected:
    DropItemMenuTest() {
        auto& root = scene_->CreateObject("DropDialog");
        // The dialog and the tooltip are each wired while their object is inactive and switched on
        // afterwards, so that their fields are already set when the components become active.
        root.SetActive(false);
        menu = &root.AddComponent<DropItemMenu>();
        auto& panel = root.CreateChild("Panel");
        panel.SetActive(false);
        menu->panel = &panel;
        slider = &panel.CreateChild("Slider").AddComponent<engine::Slider>();
        // The range starts as 1 to 1, so a maximum of 10 seen later in a test can come only from
        // ShowMenu reading the stack.
        slider->SetRange(1, 1);
        menu->slider = slider;
        menu->count = &panel.CreateChild("Count").AddComponent<engine::UiText>();
        menu->text = &panel.CreateChild("Question").AddComponent<engine::UiText>();
        root.SetActive(true);

        auto& tip = scene_->CreateObject("Tooltip");
        tip.SetActive(false);
        tooltip = &tip.AddComponent<ItemToolTip>();
        // Each control gets an object of its own, so a test can read whether one button is shown
        // independently of the others.
        for (auto* control :
             {&tooltip->dropButton, &tooltip->separationMenuButton, &tooltip->binButton, &tooltip->tooltipUnloadButton})
            *control = &tip.CreateChild("Control");
        tooltip->inventorySystemController = controller;
        tip.SetActive(true);
        Frame();
    }

    DropItemMenu* menu = nullptr;
    engine::Slider* slider = nullptr;
    ItemToolTip* tooltip = nullptr;
};

TEST_F(DropItemMenuTest, TheSliderAtFourOfTenDropsFourAndAllDropsTheRest) {
    auto bandages = Put(Cell(0), "bandage", 10);
    menu->ShowMenu(&Cell(0));
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FLOAT_EQ(slider->MaxValue(), 10);
    EXPECT_EQ(menu->text->Text().back(), '?');
    slider->SetValue(4);
    EXPECT_EQ(menu->count->Text(), "4");
    menu->OnClick_DropItem();
    EXPECT_FALSE(menu->IsShown());
    // A partial drop takes units off the stack but leaves the very same item object in the bag: 10
    // - 4 = 6 units remain on it.
    EXPECT_EQ(Cell(0).GetItem(), bandages);
    EXPECT_EQ(Cell(0).Amount(), 6);
    ASSERT_EQ(Piles().size(), 1u);
    EXPECT_EQ(Units(*Piles()[0], "bandage"), 4);
    // Each unit in the pile is an item of its own, not the one left in the bag.
    for (ItemSlot* cell : Piles()[0]->ItemSlots()) EXPECT_NE(cell->GetItem(), bandages);

    menu->ShowMenu(&Cell(0));
    menu->OnClick_DropAllItems();
    EXPECT_FALSE(Cell(0).HasItem());
    ASSERT_EQ(Piles().size(), 1u);
    // The second drop joins the pile already lying there: the 4 units from before and the
    // remaining 6 make 10, still in one pile.
    EXPECT_EQ(Units(*Piles()[0], "bandage"), 10);
}

TEST_F(DropItemMenuTest, TheRarestKindsStayInTheBagAndTheDialogStaysOpen) {
    // Both buttons are tried for each rarity. A refusal must leave the 10 rounds in the cell, make
    // no pile and keep the dialog up, which is why it is closed by hand before the next turn.
    for (const auto rarity : {RarityConfig::RarityType::Mythical, RarityConfig::RarityType::Unique,
                              RarityConfig::RarityType::Special, RarityConfig::RarityType::Modified}) {
        auto rounds = Put(Cell(0), "ammo_r56", 10);
        rounds->rarityType = rarity;
        menu->ShowMenu(&Cell(0));
        slider->SetValue(3);
        menu->OnClick_DropItem();
        menu->OnClick_DropAllItems();
        EXPECT_TRUE(menu->IsShown());
        EXPECT_EQ(Cell(0).Amount(), 10);
        EXPECT_TRUE(Piles().empty());
        menu->Hide();
    }
}

TEST_F(DropItemMenuTest, TheTooltipDropsASingleItemAndAsksForTheAmountOfAStack) {
    auto helmet = Put(Cell(0), "helmet");
    tooltip->ShowToolTip(&Cell(0));
    tooltip->OnClickDropItem();
    EXPECT_FALSE(Cell(0).HasItem());
    EXPECT_FALSE(tooltip->Owner().ActiveSelf());
    ASSERT_EQ(Piles().size(), 1u);
    EXPECT_EQ(Units(*Piles()[0], "helmet"), 1);

    Put(Cell(1), "ammo_r56", 12);
    tooltip->ShowToolTip(&Cell(1));
    tooltip->OnClickDropItem();
    EXPECT_TRUE(menu->IsShown());
    // Asking for the amount must not touch the stack; the 12 rounds leave the bag once the
    // dialog's button is clicked.
    EXPECT_EQ(Cell(1).Amount(), 12);
    menu->OnClick_DropAllItems();
    EXPECT_FALSE(Cell(1).HasItem());
    EXPECT_EQ(Units(*Piles()[0], "ammo_r56"), 12);
}

TEST_F(DropItemMenuTest, AModuleShownFromItsWeaponOffersNeitherDropNorDestroy) {
    auto& moduleCell = scene_->CreateObject("SightCell").AddComponent<ItemSlot>();
    Put(moduleCell, "sight");
    // This call comes before ShowToolTip, because the showing that follows has to know that the
    // module sits in a weapon.
    tooltip->ActivateUnequipModuleButton();
    tooltip->ShowToolTip(&moduleCell);
    EXPECT_FALSE(tooltip->dropButton->ActiveSelf());
    EXPECT_FALSE(tooltip->binButton->ActiveSelf());

    // The same module lying in the bag can be dropped and destroyed.
    Put(Cell(0), "sight");
    // No ActivateUnequipModuleButton call precedes this showing, and both buttons are expected
    // back, so the state set for the first showing must not carry over to this one.
    tooltip->ShowToolTip(&Cell(0));
    EXPECT_TRUE(tooltip->dropButton->ActiveSelf());
    EXPECT_TRUE(tooltip->binButton->ActiveSelf());
}

}  // namespace
}  // namespace greyfen
