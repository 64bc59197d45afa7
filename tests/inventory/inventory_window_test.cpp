/*
 * Instantiates the inventory window from its template and checks that its components refer to one
 * another and that its cells have the expected number, kind and order. The equipment cells are
 * compared with the layout that the fixture builds from, so tests on the fixture and the real
 * window agree on indices.
 */
#include "core/popups/popup_fixture.h"
#include "engine/assets/instantiate.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_fixture.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/usable_item_slot.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using InventoryWindowTest = testing_support::ShippedContentTest;

// The window's cells fix the places of the stored lists, so their number and order are checked here.
TEST_F(InventoryWindowTest, TheWindowHoldsTheBagTheQuickUseRowAndTheEquipmentInTheirStoredOrder) {
    engine::SceneObject& window = engine::Instantiate("templates/inventory/inventory_window.json", *scene_);
    window.Find("Panel")->SetActive(false);  // the window closed: everything below works all the same
    auto* inventory = window.GetComponent<CharacterInventory>();
    auto* equipment = window.GetComponent<CharacterEquipment>();
    auto* controller = window.GetComponent<InventorySystemController>();
    // Stops here if a component is missing, as the lines below dereference all three.
    ASSERT_TRUE(inventory && equipment && controller);
    EXPECT_EQ(controller->characterInventory.Get(), inventory);
    EXPECT_EQ(inventory->characterEquipment.Get(), equipment);

    const auto cells = inventory->GetInventoryAndUsableItemSlots();
    ASSERT_EQ(cells.size(), 44u);
    EXPECT_EQ(inventory->GetOnlyInventoryItemSlots().size(), 40u);
    // The bag takes indices 0 to 39 and the quick-use row 40 to 43: cell 39 must fail the cast and
    // cell 40 must pass it.
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(dynamic_cast<UsableItemSlot*>(cells[i]) != nullptr, i >= 40) << "cell " << i;

    const auto worn = equipment->EquipmentSlots();
    const auto& layout = testing_support::EquipmentLayout();
    // Must be an assertion that ends the test, because the loop indexes layout by the size of
    // worn.
    ASSERT_EQ(worn.size(), layout.size());
    for (std::size_t i = 0; i < worn.size(); ++i) {
        EXPECT_EQ(worn[i]->equipmentType, layout[i].first) << "equipment cell " << i;
        EXPECT_EQ(worn[i]->id, layout[i].second) << "equipment cell " << i;
    }
    // The test puts no item in, yet the list has 44 entries: empty cells keep their place in it.
    EXPECT_EQ(inventory->GetItemsData().size(), 44u);
}

}  // namespace
}  // namespace greyfen
