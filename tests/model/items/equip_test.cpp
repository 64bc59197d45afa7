/*
 * Checks what equipping, wear and load do to the local character, using the stat block, inventory
 * and quick panel that the fixture sets up. Items are written as JSON files and copied from their
 * templates, so a test changes its own copy. Stats are compared with figures read before the
 * change, which keeps the tests independent of the character's starting values.
 */
#include "inventory/quick_panel/quick_list_element.h"
#include "model/items/chest.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class EquipTest : public testing_support::StatsCharacterTest {
protected:
    // The vest starts at 40 of 100 durability, so a modifier scaled by condition can be told from
    // an unscaled one.
    EquipTest() {
        content.Write("items/vest.json", R"({"type": "Chest", "id": "vest", "Durability": 40, "MaxDurability": 100,
            "additiveMods": [{"statType": "PhysArmor", "modifier": {"BaseValue": 10}},
                             {"statType": "Weight", "modifier": {"BaseValue": 20}}]})");
    }
};

// A worn modifier counts for its value times the durability fraction plus 0.2, and carry weight
// counts in full: +20 even at 40 percent.
TEST_F(EquipTest, WornModifiersScaleWithDurabilityExceptCarryWeightAndLeaveAgain) {
    auto vest = content.Copy<Chest>("items/vest.json");
    const float armour = stats->physArmor->Value();
    const float carry = stats->weight->maxValue.Value();
    vest->Equip();
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour + 6);  // 10 x (0.4 + 0.2)
    EXPECT_FLOAT_EQ(stats->weight->maxValue.Value(), carry + 20);
    vest->Unequip();
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour);
    EXPECT_FLOAT_EQ(stats->weight->maxValue.Value(), carry);

    // At 80 of 100 the factor is 0.8 + 0.2 = 1, so the armour gives its whole 10. The vest is off
    // while its durability changes.
    vest->Durability = 80;
    vest->Equip();
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour + 10);
    // Another copy of the same template is another source.
    auto second = content.Copy<Chest>("items/vest.json");
    second->Durability = 100;
    second->Equip();
    // Taking off the second vest must remove only what it added; the 10 of the first one stays.
    second->Unequip();
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour + 10);
}

// With the perk a loss of 10 costs 5, from 40 to 35, while a repair of 10 counts in full, to 45.
// Weapons follow the same rule: 50 - 0.5 = 49.5.
TEST_F(EquipTest, CarefulHalvesLossesOnly) {
    auto vest = content.Copy<Chest>("items/vest.json");
    stats->activePerks.push_back("Careful");
    vest->DurabilityControl(-10);
    EXPECT_FLOAT_EQ(vest->Durability, 35);
    vest->DurabilityControl(10);
    EXPECT_FLOAT_EQ(vest->Durability, 45);
    content.Write("items/pm.json", R"({"type": "AdditiveWeapon", "id": "pm", "Durability": 50})");
    auto pm = content.Copy<Weapon>("items/pm.json");
    pm->DurabilityControl(-1);
    EXPECT_FLOAT_EQ(pm->Durability, 49.5f);
}

TEST_F(EquipTest, TakingOffAWeaponEmptiesTheHandsOfTheQuickPanel) {
    content.Write("items/pm.json", R"({"type": "AdditiveWeapon", "id": "pm"})");
    auto pm = content.Copy<Weapon>("items/pm.json");
    auto& element = quickPanel->Owner().CreateChild("Pistol").AddComponent<QuickListElement>();
    // Selected before equipping, so the test can show that Equip() keeps the selection and
    // Unequip() clears it.
    quickPanel->SetSelectedElement(&element);
    pm->Equip();
    EXPECT_EQ(quickPanel->SelectedElement(), &element);
    pm->Unequip();
    EXPECT_EQ(quickPanel->SelectedElement(), nullptr);
}

TEST_F(EquipTest, CarryingMoreThanTheLimitSlowsTheCharacterUntilTheLoadIsLighter) {
    content.Write("items/anvil.json", R"({"type": "Item", "id": "anvil", "Weight": 1000})");
    const float speed = stats->MoveSpeed()->Value();
    Put(0, "items/anvil.json");
    // The check is called by hand after each change of load, and it sets both the flag and the
    // speed.
    inventory->CheckWeightForOverweight(nullptr);
    EXPECT_TRUE(inventory->IsOverweight);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), 0);
    inventory->GetInventoryAndUsableItemSlots()[0]->SetAmount(0);
    inventory->CheckWeightForOverweight(nullptr);
    EXPECT_FALSE(inventory->IsOverweight);
    // The speed must return to exactly what it was before the load.
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
}

}  // namespace
}  // namespace greyfen
