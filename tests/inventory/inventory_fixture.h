/*
 * Sets up a working inventory for tests without loading game content. The constructor fills an
 * item database with templates, builds the cells under an inactive root, links the character,
 * inventory, equipment and controller, then switches the root on and runs a frame. Tests draw live
 * items from the database with Copy, place them with Put and reach cells by index through Cell and
 * Worn. The database must be installed before the first Copy, and the destructor resets the static
 * state that would otherwise reach the next test.
 */
#pragma once

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/usable_item_slot.h"
#include "model/items/ammo.h"
#include "model/items/artifact.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/talisman.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/stats/stat_modifier.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"
#include "support/made_item.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// The equipment cells of the game, in their stored order, with their ids.
inline const std::vector<std::pair<greyfen::EquipmentType, int>>& EquipmentLayout() {
    using greyfen::EquipmentType;
    // The position in this list is the index that Worn takes: Worn(3) is the first main weapon,
    // Worn(8) the first artifact, Worn(16) the first talisman. Kinds with a single cell have the
    // id -1, the others count from 0. Moving an entry shifts the indices that tests write as plain
    // numbers.
    static const std::vector<std::pair<EquipmentType, int>> layout = {
        {EquipmentType::Helmet, -1},        {EquipmentType::Chest, -1},     {EquipmentType::Pants, -1},
        {EquipmentType::MainWeapon, 0},     {EquipmentType::MainWeapon, 1}, {EquipmentType::AdditiveWeapon, 0},
        {EquipmentType::AdditiveWeapon, 1}, {EquipmentType::Detector, -1},  {EquipmentType::Artifact, 0},
        {EquipmentType::Artifact, 1},       {EquipmentType::Artifact, 2},   {EquipmentType::Artifact, 3},
        {EquipmentType::Artifact, 4},       {EquipmentType::Artifact, 5},   {EquipmentType::Backpack, -1},
        {EquipmentType::Grenade, -1},       {EquipmentType::Talisman, 0},   {EquipmentType::Talisman, 1}};
    return layout;
}

/// A small item database (ammunition that stacks by 30, bandages, a rifle, a pistol, a sight, a detector, a
/// helmet, a vest, an artifact, a talisman, two spare parts made from the helmet, a heavy anvil) and the local
/// character's inventory: a bag, a quick-use row and the equipment cells of the game, built as interface
/// objects under a window that can be hidden.
class InventoryTest : public EngineTest {
protected:
    // With the defaults, Cell(0) to Cell(5) are the bag and Cell(6) and Cell(7) the quick-use row,
    // so a saved inventory has 8 entries. A derived fixture may pass other sizes, but tests that
    // name cells by number depend on these.
    explicit InventoryTest(int bagCells = 6, int quickCells = 2) {
        auto ammo = Make<greyfen::Ammo>("ammo_r56");
        ammo->icon = std::make_shared<engine::Sprite>();
        // Merging tests count on this limit: 20 dragged onto 25 gives a stack of 30 and leaves 15
        // behind.
        ammo->maximumStacks = 30;
        ammo->Weight = 0.5f;
        auto bandage = Make<greyfen::UsableItem>("bandage");
        bandage->maximumStacks = 10;
        bandage->Weight = 0.1f;
        auto rifle = Make<greyfen::MainWeapon>("rifle");
        rifle->Ammo = {0, 30};
        rifle->BaseWeight = 3.5f;
        auto pistol = Make<greyfen::AdditiveWeapon>("pistol");
        pistol->Ammo = {0, 8};
        auto sight = Make<greyfen::SightModule>("sight");
        auto detector = Make<greyfen::Detector>("detector");
        auto helmet = Make<greyfen::Helmet>("helmet");
        helmet->Type = greyfen::ItemType::Head;
        helmet->Weight = 2;
        helmet->icon = std::make_shared<engine::Sprite>();
        // This sets just the maximum. A test that needs the modifiers to count whole must also
        // raise Durability to it on its copy.
        helmet->MaxDurability = 100;
        helmet->additiveMods = {Mod(greyfen::StatType::PhysArmor, 12.7f)};
        auto vest = Make<greyfen::Chest>("vest");
        vest->Type = greyfen::ItemType::Body;
        vest->Weight = 6;
        vest->MaxDurability = 100;
        vest->additiveMods = {Mod(greyfen::StatType::PhysArmor, 20), Mod(greyfen::StatType::RadArmor, 5)};
        auto artifact = Make<greyfen::Artifact>("artifact");
        artifact->additiveMods = {Mod(greyfen::StatType::RadArmor, 3)};
        auto talisman = Make<greyfen::Talisman>("talisman");
        auto plate = Make<greyfen::SparePart>("part_plate");
        plate->maximumStacks = 10;
        plate->used = {"helmet"};
        auto strap = Make<greyfen::SparePart>("part_strap");
        strap->maximumStacks = 10;
        strap->used = {"helmet"};
        auto spring = Make<greyfen::SparePart>("part_spring");  // as a loot box hands it out: made from no item
        spring->maximumStacks = 10;
        auto anvil = Make<greyfen::Item>("anvil");
        // Serves as filler for occupying cells, since it can be neither worn nor stacked onto the
        // other items.
        anvil->Weight = 50;
        // The templates are handed over as pointers to const, so a test changes its own copy and
        // leaves the template as it is for later copies.
        database_ = std::make_unique<greyfen::ItemDatabase>(
            std::vector<std::shared_ptr<const greyfen::Item>>{ammo, bandage, rifle, pistol, sight, detector, helmet,
                                                              vest, artifact, talisman, plate, strap, spring, anvil});
        database_->Install(engine_.ProjectContext());

        auto& root = scene_->CreateObject("Inventory");
        root.SetActive(false);  // configured before its components come alive
        // The cells hang under this child while the components that manage them sit on the root,
        // so hiding the window leaves those components on an active object.
        window = &root.CreateChild("Window");
        auto& bag = window->CreateChild("Bag");
        for (int i = 0; i < bagCells; ++i)
            bag.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
        auto& quick = window->CreateChild("QuickUse");
        for (int i = 0; i < quickCells; ++i)
            quick.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::UsableItemSlot>();
        auto& worn = window->CreateChild("Equipment");
        // Creation order gives the cells their index, so the loop has to follow the layout from
        // front to back.
        for (const auto& [type, id] : EquipmentLayout()) {
            auto& slot = worn.CreateChild("Slot").AddComponent<greyfen::EquipmentSlot>();
            slot.equipmentType = type;
            slot.id = id;
        }
        character = &root.AddComponent<greyfen::Character>();
        inventory = &root.AddComponent<greyfen::CharacterInventory>();
        // The inventory and the equipment are told here which parents hold their cells; this has
        // to be done before the root is activated below.
        inventory->itemsParent = &bag;
        inventory->usableItemsParent = &quick;
        equipment = &root.AddComponent<greyfen::CharacterEquipment>();
        equipment->equipmentSlotsParent = &worn;
        inventory->characterEquipment = equipment;
        controller = &root.AddComponent<greyfen::InventorySystemController>();
        controller->characterInventory = inventory;
        controller->characterEquipment = equipment;
        character->InventorySystemController = controller;
        root.SetActive(true);
        Frame();
    }
    // The local character, the session data and the database instance are reached through static
    // calls, so they are reset here. This body runs before database_ is destroyed, so the instance
    // is cleared while the database still exists.
    ~InventoryTest() override {
        greyfen::PlayerFactory::SetLocalCharacter(nullptr);
        greyfen::LoadResources::SetCurrentSessionData(nullptr);
        greyfen::ItemDatabase::ClearInstance();
        engine_.ProjectContext().Clear();
    }

    // A new StatModifier is made on each call, so two templates never share one, even for the same
    // stat and value.
    static greyfen::EquipableModifier Mod(greyfen::StatType statType, float value) {
        greyfen::EquipableModifier mod;
        mod.statType = statType;
        mod.modifier =
            std::make_shared<greyfen::StatsSystem::StatModifier>(value, greyfen::StatsSystem::StatModType::Flat);
        mod.modifier->CurrentValue = value;
        return mod;
    }

    template <class T>
    static std::shared_ptr<T> Make(std::string id) {
        return testing_support::MadeItem<T>(std::move(id));
    }

    /// A fresh copy of a template, of its own class.
    template <class T = greyfen::Item>
    static std::shared_ptr<T> Copy(std::string_view id) {
        // The cast gives null when the template is of another class: Copy<Weapon>("rifle") works,
        // Copy<Weapon>("bandage") is null.
        return std::dynamic_pointer_cast<T>(greyfen::ItemDatabase::GetItemCopy(id));
    }

    /// Cell i of the bag, then the quick-use row.
    greyfen::ItemSlot& Cell(std::size_t i) { return *inventory->GetInventoryAndUsableItemSlots().at(i); }
    // Indexed as in EquipmentLayout; at() throws on an index past the end.
    greyfen::EquipmentSlot& Worn(std::size_t i) { return *equipment->EquipmentSlots().at(i); }

    /// Puts a copy of a template into a cell.
    std::shared_ptr<greyfen::Item> Put(greyfen::BaseItemSlot& cell, std::string_view id, int amount = 1) {
        auto item = Copy(id);
        // The cell is written directly, without a drag or AddItem. The item goes in before its
        // amount, as an amount of 0 empties a cell.
        cell.SetItem(item);
        cell.SetAmount(amount);
        // This is the same object that the cell was given, so a test can compare it with GetItem()
        // to see where it went.
        return item;
    }

    std::unique_ptr<greyfen::ItemDatabase> database_;
    // These pointers own nothing: the objects belong to the scene, and the constructor sets them.
    engine::SceneObject* window = nullptr;
    greyfen::Character* character = nullptr;
    greyfen::CharacterInventory* inventory = nullptr;
    greyfen::CharacterEquipment* equipment = nullptr;
    greyfen::InventorySystemController* controller = nullptr;
};

}  // namespace testing_support
