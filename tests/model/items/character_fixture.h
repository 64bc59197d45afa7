/*
 * Assembles a complete local character in the test scene and gives tests a way to put items into
 * its inventory. The constructor builds the object while it is inactive, links the components to
 * one another, then activates it, runs a frame and registers it as the local character. The
 * destructor takes that registration back. Tests reach the parts through the pointers below and
 * fill slots with Put, which reads its items from content.
 */
#pragma once

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/quick_panel.h"
#include "inventory/usable_item_slot.h"
#include "model/items/item_fixture.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/weapon_shoot.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"

namespace testing_support {

/// A scene with the local character: its inventory (six bag cells, two quick-use ones), equipment (a cell of
/// every kind), weapon quick panel, hands with their shooting, and animation; and item files to fill it with.
class CharacterTest : public EngineTest {
protected:
    CharacterTest() {
        auto& root = scene_->CreateObject("Character");
        root.SetActive(false);  // configured before its components come alive
        character = &root.AddComponent<greyfen::Character>();
        inventory = &root.AddComponent<greyfen::CharacterInventory>();
        auto& bag = root.CreateChild("Bag");
        for (int i = 0; i < 6; ++i) bag.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
        auto& quickUse = root.CreateChild("QuickUse");
        for (int i = 0; i < 2; ++i)
            quickUse.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::UsableItemSlot>();
        inventory->itemsParent = &bag;
        inventory->usableItemsParent = &quickUse;
        equipment = &root.AddComponent<greyfen::CharacterEquipment>();
        auto& worn = root.CreateChild("Equipment");
        // Walks the names of the enum, so a new equipment type gets its cell without a change
        // here.
        for (const auto& [type, name] : engine::EnumNames<greyfen::EquipmentType>::values)
            worn.CreateChild(name).AddComponent<greyfen::EquipmentSlot>().equipmentType = type;
        equipment->equipmentSlotsParent = &worn;
        quickPanel = &root.AddComponent<greyfen::QuickPanel>();
        controller = &root.AddComponent<greyfen::InventorySystemController>();
        shooting = &root.AddComponent<greyfen::WeaponShoot>();
        tool = &root.AddComponent<greyfen::ActiveTool>();
        animation = &root.AddComponent<greyfen::PlayerAnimation>();
        inventoryWindow = &scene_->CreateObject("Inventory window");
        inventoryWindow->SetActive(false);

        // The components refer to one another by plain pointers, and these links have to be set
        // before the root is activated below.
        controller->characterInventory = inventory;
        controller->characterEquipment = equipment;
        controller->weaponQuickPanel = quickPanel;
        controller->charecterInventoryPanel = inventoryWindow;
        character->InventorySystemController = controller;
        character->ActiveTool = tool;
        character->PlayerAnimation = animation;
        tool->character = character;
        tool->WeaponShoot = shooting;
        root.SetActive(true);
        // Gives the components a frame to come alive before other code can find the character
        // through PlayerFactory.
        Frame();
        greyfen::PlayerFactory::SetLocalCharacter(character);
    }
    // The registration is static and would otherwise outlast this fixture, leaving the next test a
    // pointer to a destroyed character.
    ~CharacterTest() override { greyfen::PlayerFactory::SetLocalCharacter(nullptr); }

    /// Puts a copy of a file's template into an inventory slot.
    std::shared_ptr<greyfen::Item> Put(int slot, const std::string& path, int amount = 1) {
        // A copy keeps the loaded template unchanged, so the same file can be put into several
        // slots. The returned pointer is the item given to the slot, so a test can go on working
        // with it.
        auto item = content.Load(path)->GetCopy();
        auto* target = inventory->GetInventoryAndUsableItemSlots().at(slot);
        target->SetItem(item);
        target->SetAmount(amount);
        return item;
    }

    ItemContent content;
    // The scene owns the objects behind these pointers; they are valid only while it stands and
    // must not be deleted here.
    greyfen::Character* character = nullptr;
    greyfen::CharacterInventory* inventory = nullptr;
    greyfen::CharacterEquipment* equipment = nullptr;
    greyfen::QuickPanel* quickPanel = nullptr;
    greyfen::InventorySystemController* controller = nullptr;
    greyfen::WeaponShoot* shooting = nullptr;
    greyfen::ActiveTool* tool = nullptr;
    greyfen::PlayerAnimation* animation = nullptr;
    engine::SceneObject* inventoryWindow = nullptr;
};

}  // namespace testing_support
