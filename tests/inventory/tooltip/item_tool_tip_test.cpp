/*
 * Drives the item tooltip over a bag of four cells, with bare labels and buttons in place of the
 * real window. A test puts an item into a bag cell, a worn cell or a loose one, shows the tooltip
 * for that cell, and then reads the controls or calls a click handler directly. The handlers take
 * no argument and work on what was shown last, so a showing has to come before a click. Two tests
 * fill the bag to check that rounds or a module without room stay on their weapon.
 */
#include "inventory/tooltip/item_tool_tip.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/items/spare_part.h"
#include "model/items/stuff.h"
#include "model/stats/modifiable_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The inventory of the game with a tooltip whose labels and controls are plain objects.
class ItemToolTipTest : public testing_support::StatsInventoryTest {
protected:
    ItemToolTipTest() : StatsInventoryTest(4, 2) {
        PlayerFactory::SetLocalCharacter(character);
        auto& root = scene_->CreateObject("Tooltip");
        // The root stays off until the labels, controls and controller are wired, so that the
        // component first becomes active with its references in place. By the end of the frame
        // that follows, the tooltip is expected to have hidden itself.
        root.SetActive(false);
        tooltip = &root.AddComponent<ItemToolTip>();
        for (auto* label : {&tooltip->itemName, &tooltip->itemDescription, &tooltip->itemModifiers,
                            &tooltip->itemModifiersValues, &tooltip->weaponModifiers, &tooltip->weaponModifiersValues,
                            &tooltip->itemRarity, &tooltip->weaponWeightAndPrice, &tooltip->weaponWeightAndPriceValue,
                            &tooltip->ammoTypeText, &tooltip->weaponTypeText})
            *label = &root.CreateChild("Label").AddComponent<engine::UiText>();
        tooltip->useButton = &root.CreateChild("Use").AddComponent<engine::Button>();
        tooltip->unloadWeaponButton = &root.CreateChild("Unload").AddComponent<engine::Button>();
        tooltip->unequipModuleButton = &root.CreateChild("Detach").AddComponent<engine::Button>();
        for (auto* control :
             {&tooltip->dropButton, &tooltip->separationMenuButton, &tooltip->binButton, &tooltip->tooltipUnloadButton,
              &tooltip->unequipButton, &tooltip->buyButton, &tooltip->sellButton})
            *control = &root.CreateChild("Control");
        tooltip->inventorySystemController = controller;
        root.SetActive(true);
        Frame();
    }

    bool Shown(const engine::Ref<engine::SceneObject>& control) const { return control->ActiveSelf(); }
    // Some controls are held as plain objects and others as Button components; for a button, it is
    // the object owning it that is switched on or off.
    bool Shown(const engine::Ref<engine::Button>& button) const { return button->Owner().ActiveSelf(); }

    ItemToolTip* tooltip = nullptr;
};

TEST_F(ItemToolTipTest, StartsHiddenAndShowsNothingForAnEmptyCell) {
    EXPECT_FALSE(tooltip->Owner().ActiveSelf());
    // A cell without an item and a null cell must both be accepted, and neither opens the tooltip.
    tooltip->ShowToolTip(&Cell(0));
    tooltip->ShowToolTip(nullptr);
    EXPECT_FALSE(tooltip->Owner().ActiveSelf());
    EXPECT_EQ(ItemToolTip::Instance(), tooltip);
}

TEST_F(ItemToolTipTest, TheSeparateControlShowsForStacksAndALootCellOffersNoneOfTheBagsControls) {
    Put(Cell(0), "ammo_r56", 5);
    tooltip->ShowToolTip(&Cell(0));
    EXPECT_TRUE(tooltip->Owner().ActiveSelf());
    EXPECT_TRUE(Shown(tooltip->separationMenuButton));
    EXPECT_EQ(tooltip->weaponWeightAndPriceValue->Text(),
              "\n<color=yellow>2.5 kg</color>\n<color=yellow>0</color>\n<color=yellow>5</color>\n");

    Put(Cell(1), "helmet");
    tooltip->ShowToolTip(&Cell(1));
    EXPECT_FALSE(Shown(tooltip->separationMenuButton));
    EXPECT_TRUE(Shown(tooltip->dropButton));
    EXPECT_FALSE(Shown(tooltip->unequipButton));

    // The cell still holds its five rounds and only its type changes, so it is the kind of cell,
    // not the item, that takes the controls away.
    Cell(0).ItemSlotType = ItemSlotType::dropContainer;
    tooltip->ShowToolTip(&Cell(0));
    for (const auto* control :
         {&tooltip->dropButton, &tooltip->separationMenuButton, &tooltip->binButton, &tooltip->tooltipUnloadButton})
        EXPECT_FALSE(Shown(*control));

    Put(Worn(0), "helmet");
    tooltip->ShowToolTip(&Worn(0));
    EXPECT_TRUE(Shown(tooltip->unequipButton));
}

// A part from a loot box came from no item: its name says nothing of an origin.
TEST_F(ItemToolTipTest, ASparePartIsNamedAfterTheItemItCameFromWhenItHasOne) {
    auto part = std::dynamic_pointer_cast<SparePart>(Put(Cell(0), "part_plate"));
    ASSERT_TRUE(part);
    part->SparePartItemCategory = "Head";
    tooltip->ShowToolTip(&Cell(0));
    const std::string name = tooltip->itemName->Text();
    EXPECT_TRUE(name.ends_with(" Head.helmet")) << name;

    // Only the origin is emptied; the category is still "Head". The whole ending must go with it,
    // so the name expected below is the earlier one less its last 12 characters.
    part->used.clear();
    tooltip->ShowToolTip(&Cell(0));
    EXPECT_EQ(tooltip->itemName->Text(), name.substr(0, name.size() - std::string(" Head.helmet").size()));
}

TEST_F(ItemToolTipTest, UnloadingPutsTheRoundsIntoTheBagOrLeavesThemLoadedWithoutRoom) {
    auto rifle = std::dynamic_pointer_cast<Weapon>(Put(Cell(0), "rifle"));
    rifle->ammoType = std::dynamic_pointer_cast<const Ammo>(ItemDatabase::GetItemReference("ammo_r56"));
    // An empty weapon comes first: unloading it must add nothing to the bag.
    rifle->Ammo.x = 0;
    tooltip->ShowToolTip(&Cell(0));
    tooltip->OnClickUnload();
    EXPECT_EQ(inventory->ItemCount("ammo_r56"), 0);

    rifle->Ammo.x = 30;
    tooltip->OnClickUnload();
    EXPECT_EQ(rifle->Ammo.x, 0);
    EXPECT_EQ(inventory->ItemCount("ammo_r56"), 30);
    // The tooltip has to stay open on the rifle, as the next unloading follows without another
    // showing.
    EXPECT_TRUE(tooltip->Owner().ActiveSelf());

    // The rifle and the 30 unloaded rounds hold two cells, and helmets fill the rest. The 20
    // rounds below therefore find no free cell, and the stack of 30 is not expected to take them
    // either.
    for (std::size_t i = 1; i < 4; ++i)
        if (!Cell(i).HasItem()) Put(Cell(i), "helmet");
    rifle->Ammo.x = 20;
    TakeErrors();
    tooltip->OnClickUnload();
    EXPECT_EQ(rifle->Ammo.x, 20);
    EXPECT_EQ(inventory->ItemCount("ammo_r56"), 30);
}

TEST_F(ItemToolTipTest, TheBinTakesAWornItemOffBeforeDestroyingIt) {
    // The armour without the helmet, to which the value must return once the bin has done its
    // work.
    const float bare = stats->physArmor->Value();
    auto helmet = Copy<Helmet>("helmet");
    helmet->Durability = 100;
    Cell(0).SetItem(helmet);
    Cell(0).SetAmount(1);
    // Worn by way of the controller instead of being put straight into the worn cell, so that the
    // helmet's armour reaches the stats.
    controller->Equip(helmet);
    ASSERT_EQ(Worn(0).GetItem(), helmet);
    // Without this gain, the later comparison with bare would pass even if the bin never took the
    // helmet's effect off.
    ASSERT_GT(stats->physArmor->Value(), bare);

    tooltip->ShowToolTip(&Worn(0));
    tooltip->OnBinClick();
    EXPECT_FALSE(Worn(0).HasItem());
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), bare);
    EXPECT_FALSE(tooltip->Owner().ActiveSelf());
}

TEST_F(ItemToolTipTest, ARareItemIsNotDroppedAndTheTooltipStaysOpen) {
    auto item = Put(Cell(0), "helmet");
    // Only the rarity sets this helmet apart from an ordinary one, so it must be what stops the
    // drop.
    item->rarityType = RarityConfig::RarityType::Mythical;
    tooltip->ShowToolTip(&Cell(0));
    tooltip->OnClickDropItem();
    EXPECT_EQ(Cell(0).GetItem(), item);
    EXPECT_TRUE(tooltip->Owner().ActiveSelf());
}

TEST_F(ItemToolTipTest, AReadMagazineOffersNoUseButton) {
    auto magazine = testing_support::MadeItem<Stuff>("magazine");
    magazine->Category = Category::Magazine;
    EquipableModifier mod;
    mod.statType = StatType::Stealth;
    magazine->additiveMods = {mod};
    Cell(0).SetItem(magazine->GetCopy());
    Cell(0).SetAmount(1);
    Cell(0).isCharacters = true;
    tooltip->ShowToolTip(&Cell(0));
    EXPECT_TRUE(Shown(tooltip->useButton));

    // A read magazine is known by the attribute it teaches, not by its item id: the entry
    // "Stealth" matches the StatType::Stealth modifier above.
    record->Magazines.emplace_back();
    record->Magazines.back().AttributeName = "Stealth";
    // Shown again because the state of the use button is settled at the showing.
    tooltip->ShowToolTip(&Cell(0));
    EXPECT_FALSE(Shown(tooltip->useButton));
}

TEST_F(ItemToolTipTest, ADetachedModuleStaysOnItsWeaponWithoutRoomInTheBag) {
    auto rifle = std::dynamic_pointer_cast<Weapon>(Put(Worn(3), "rifle"));
    auto sight = std::dynamic_pointer_cast<SightModule>(Copy("sight"));
    // The link runs both ways: the rifle holds the sight, and the sight points to the cell of its
    // rifle. Both ends are set by hand here, as no equipping takes place.
    sight->CurrentWeaponSlot = &Worn(3);
    rifle->Sight = sight;
    for (std::size_t i = 0; i < 4; ++i) Put(Cell(i), "helmet");
    auto& moduleCell = scene_->CreateObject("SightCell").AddComponent<ItemSlot>();
    moduleCell.SetItem(sight);
    moduleCell.SetAmount(1);
    // Comes before the showing, the same order in which a weapon's sight button opens its module.
    tooltip->ActivateUnequipModuleButton();
    tooltip->ShowToolTip(&moduleCell);
    EXPECT_TRUE(Shown(tooltip->unequipModuleButton));
    tooltip->OnClickUnequipModule();
    Frame();
    EXPECT_EQ(rifle->Sight, sight);
    EXPECT_EQ(inventory->ItemCount("sight"), 0);

    // Freeing one cell is the only change, so the same click now succeeds just because there is
    // room.
    Cell(3).SetItem(nullptr);
    tooltip->OnClickUnequipModule();
    Frame();
    EXPECT_EQ(rifle->Sight, nullptr);
    EXPECT_EQ(inventory->ItemCount("sight"), 1);
    // With the module gone, the tooltip turns to the weapon that it came off.
    EXPECT_EQ(tooltip->showItem, rifle);
}

// Lives outside the fixture so that a plain function can count in it. It keeps its value between
// tests, which is why the test sets it to zero first.
int returnsToTheWeapon = 0;
void ReturnToTheWeapon() { ++returnsToTheWeapon; }

TEST_F(ItemToolTipTest, TheWayBackToAWeaponEndsWithTheShowingOfItsModule) {
    // The fixture leaves the exit button unset, so this is the one test here in which the tooltip
    // has one.
    tooltip->exitButton = &tooltip->Owner().CreateChild("Exit").AddComponent<engine::Button>();
    auto& moduleCell = scene_->CreateObject("SightCell").AddComponent<ItemSlot>();
    Put(moduleCell, "sight");
    Put(Cell(0), "ammo_r56", 5);
    auto openModule = [&] {
        // As a weapon's sight button opens the sight: the exit button is to lead back to the weapon.
        tooltip->ActivateUnequipModuleButton();
        tooltip->ShowToolTip(&moduleCell);
        // Added after the showing, because a way back left from an earlier module is expected to
        // be gone once another item is shown.
        tooltip->exitButton->OnClick.Add(&ReturnToTheWeapon);
    };
    returnsToTheWeapon = 0;
    openModule();
    tooltip->exitButton->OnClick.Raise();
    EXPECT_EQ(returnsToTheWeapon, 1);

    // Left by a tap beside it, the module's tooltip hides without its exit button; the next item's close
    // button only closes.
    tooltip->exitButton->OnClick.Clear();
    openModule();
    tooltip->HideToolTip();
    tooltip->ShowToolTip(&Cell(0));
    tooltip->exitButton->OnClick.Raise();
    // A handler left over from the module would have raised the count to 2.
    EXPECT_EQ(returnsToTheWeapon, 1);
}

}  // namespace
}  // namespace greyfen
