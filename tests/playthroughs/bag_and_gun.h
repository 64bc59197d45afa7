#pragma once
// Shared by the two halves of the bag-and-gun playthrough: a character in the camp of the first sector with its
// saves in a folder of the test's own, and the cells of its bag and equipment by what a player sees in them.
#include "playthrough_start.h"

#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/wearable_item.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bag_and_gun {

/// By the training dummy, west of the camp's save zone, where a weapon can be taken into the hands.
constexpr const char* kByTheDummy = "114,-83.2";

class Camp : public playthrough::FreshStart {
protected:
    Camp() : FreshStart(TestName()) {}

    static greyfen::InventorySystemController& Controller() {
        greyfen::InventorySystemController* controller = Local().InventorySystemController.Get();
        if (!controller || !controller->characterInventory || !controller->characterEquipment)
            throw pilot::PilotError("the local character has no inventory");
        return *controller;
    }
    /// Bag cell i (0 to 39, row by row from the upper left), then the four quick-use cells.
    static greyfen::ItemSlot& Cell(std::size_t i) {
        return *Controller().characterInventory->GetInventoryAndUsableItemSlots().at(i);
    }
    static greyfen::EquipmentSlot& Worn(greyfen::EquipmentType kind) {
        greyfen::EquipmentSlot* slot = Controller().characterEquipment->SlotOf(kind);
        if (!slot) throw pilot::PilotError("no equipment cell of that kind");
        return *slot;
    }
    /// The name by which a finger finds bag cell i.
    static std::string CellName(std::size_t i) {
        char name[32];
        std::snprintf(name, sizeof name, "Bag/Cells/Cell%02zu", i);
        return name;
    }

    /// What a cell holds: "id x amount", or "" when it is empty.
    static std::string Holds(const greyfen::BaseItemSlot& cell) {
        if (!cell.HasItem()) return "";
        return cell.GetItem()->ID() + " x" + std::to_string(cell.Amount());
    }
    /// What every bag, quick-use and equipment cell holds, in cell order.
    static std::vector<std::string> Everything() {
        std::vector<std::string> held;
        for (const greyfen::ItemSlot* cell : Controller().characterInventory->GetInventoryAndUsableItemSlots())
            held.push_back(Holds(*cell));
        for (const greyfen::EquipmentSlot* cell : Controller().characterEquipment->EquipmentSlots())
            held.push_back(Holds(*cell));
        return held;
    }

    /// A fresh copy of an item of the game's own into a cell, as a prepared save would hold it.
    static void Put(greyfen::BaseItemSlot& cell, const std::string& id, int amount = 1) {
        auto item = greyfen::ItemDatabase::GetItemCopy(id);
        if (!item) throw pilot::PilotError("no item " + id);
        cell.SetItem(std::move(item));
        cell.SetAmount(amount);
    }

private:
    /// Each test of the two halves keeps its saves apart.
    static std::string TestName() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test ? test->name() : "camp";
    }
};

}  // namespace bag_and_gun
