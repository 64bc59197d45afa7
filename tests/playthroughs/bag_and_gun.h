#pragma once
// Shared by the two halves of the bag-and-gun playthrough: a character in the camp of the first sector with its
// saves in a folder of the test's own, the cells of its bag and equipment by what a player sees in them, and a
// restart of the game.
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bag_and_gun {

class Camp : public ::testing::Test {
protected:
    Camp() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("greyfen-" + std::string(test ? test->name() : "camp") + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
    }
    ~Camp() override { std::filesystem::remove_all(dataDir_); }

    /// The game from its title, with the saves of this test.
    pilot::PilotOptions Options() const {
        pilot::PilotOptions options;
        options.contentDir = GREYFEN_CONTENT_DIR;
        options.dataDir = dataDir_;
        return options;
    }

    static greyfen::Character& Local() {
        greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
        if (!character) throw pilot::PilotError("no local character");
        return *character;
    }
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

    /// The window closes, as the player closes the game, and the game quits.
    static void CloseTheGame(pilot::Pilot& pilot) {
        pilot.GetGame().Input().InjectWindow(engine::WindowChange::close);
        pilot.Frames(1);
        if (!pilot.GetGame().GetEngine().QuitRequested()) throw pilot::PilotError("the game did not quit");
    }

    std::filesystem::path dataDir_;
};

}  // namespace bag_and_gun
