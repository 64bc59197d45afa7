/*
 * Builds the scene that workbench tests run in: an item database widened with crafting items, one
 * placed workbench with cells of its own, and a window whose panel works on it. The constructor
 * does all of this, database first, because the window's recipes and spare part references are
 * looked up there by id. The window starts inactive; a test opens it, which hands the placed
 * workbench to the panel, then fills cells and lets time advance so that the panel can react.
 */
#pragma once

#include "core/saves/common_data.h"
#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/workbench/mod_button.h"
#include "crafting/workbench/workbench.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/ui/ui_text.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/items/craft_parts.h"
#include "model/items/pants.h"
#include "model/items/toolset.h"
#include "player/spawn/player_factory.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The bag of StatsInventoryTest with a workbench window and one placed workbench of the given quality. The
/// database gains toolsets of every rarity in use (Common, Rare, Legend, Mythical, Unique), a craft part
/// ("bolts"), the spare parts of pistols and chests, a chest with chemical armour and one without any armour
/// modifier, a pair of pants, and a pistol with rounds.
class WorkbenchTest : public StatsInventoryTest {
protected:
    using Rarity = greyfen::RarityConfig::RarityType;

    // The quality reaches only the placed workbench; the window is built the same way for each
    // quality. The cell count goes straight to the base fixture's bag.
    explicit WorkbenchTest(greyfen::ConstructObjectDataContainer::QualityEnum quality =
                               greyfen::ConstructObjectDataContainer::QualityEnum::Common,
                           int bagCells = 6)
        : StatsInventoryTest(bagCells) {
        greyfen::PlayerFactory::SetLocalCharacter(character);
        // Reset here and again in the destructor, so that a test neither starts with common data
        // from an earlier one nor leaves its own behind.
        greyfen::CommonData::Reset();
        // Starts from a copy of the list installed by the base fixture, so its items, such as
        // "ammo_r56", stay available in the database that replaces it below.
        std::vector<std::shared_ptr<const greyfen::Item>> items = greyfen::ItemDatabase::Items();
        for (Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Legend, Rarity::Mythical, Rarity::Unique}) {
            // Id and name differ by an underscore: Rare gives the id "toolset_Rare" and the name
            // "ToolsetRare".
            auto toolset = Make<greyfen::Toolset>("toolset_" + greyfen::EnumName(rarity));
            toolset->itemName = "Toolset" + greyfen::EnumName(rarity);
            toolset->rarityType = rarity;
            toolset->maximumStacks = 5;
            items.push_back(toolset);
        }
        auto bolts = Make<greyfen::CraftParts>("bolts");
        bolts->itemName = "Bolts";
        bolts->maximumStacks = 20;
        items.push_back(bolts);
        auto sparePistol = Make<greyfen::SparePart>("spare_pistol");
        sparePistol->maximumStacks = 5;
        items.push_back(sparePistol);
        auto spareBody = Make<greyfen::SparePart>("spare_body");
        // Twice the stack of the pistol parts: 12 body parts fill two cells as 10 and 2, while 12
        // pistol parts need three, as 5, 5 and 2.
        spareBody->maximumStacks = 10;
        items.push_back(spareBody);
        auto coat = Make<greyfen::Chest>("coat");
        coat->Type = greyfen::ItemType::Body;
        coat->itemName = "Coat";
        coat->rarityType = Rarity::Rare;
        coat->MaxDurability = 200;
        coat->Durability = 200;
        coat->Weight = 3;
        coat->BuyPrice = 500;
        coat->requiredLevel = 1;
        coat->additiveMods = {Mod(greyfen::StatType::PhysArmor, 10), Mod(greyfen::StatType::ChemicalArmor, 4)};
        items.push_back(coat);
        auto cloak = Make<greyfen::Chest>("cloak");
        cloak->Type = greyfen::ItemType::Body;
        cloak->itemName = "Cloak";
        cloak->MaxDurability = 100;
        cloak->Durability = 100;
        items.push_back(cloak);
        auto trousers = Make<greyfen::Pants>("trousers");
        trousers->Type = greyfen::ItemType::Legs;
        trousers->itemName = "Trousers";
        trousers->MaxDurability = 100;
        trousers->Durability = 100;
        items.push_back(trousers);
        auto wren = Make<greyfen::AdditiveWeapon>("wren");
        wren->itemName = "Wren";
        wren->artDescKey = "Wren";
        wren->WeaponType = greyfen::WeaponType::Pistol;
        wren->Ammo = {5, 8};
        // Looked up while the base fixture's database is still the installed one; the new database
        // does not exist yet at this point.
        wren->ammoType =
            std::dynamic_pointer_cast<const greyfen::Ammo>(greyfen::ItemDatabase::GetItemReference("ammo_r56"));
        wren->MaxDurability = 400;
        wren->Durability = 400;
        items.push_back(wren);
        // The new database must be installed before the window is built, since lookups of "bolts",
        // "spare_pistol" and "spare_body" go through the installed database and these ids are
        // added only here.
        database_ = std::make_unique<greyfen::ItemDatabase>(std::move(items));
        database_->Install(engine_.ProjectContext());

        BuildPlaced(quality);
        BuildWindow();
    }

    ~WorkbenchTest() override { greyfen::CommonData::Reset(); }

    void BuildPlaced(greyfen::ConstructObjectDataContainer::QualityEnum quality) {
        auto& root = scene_->CreateObject("PlacedWorkbench");
        // Kept inactive while components are added and wired, so the object first becomes active
        // with its cells and construct data already set.
        root.SetActive(false);
        built = &root.AddComponent<greyfen::ConstructObjectDataContainer>();
        built->type = greyfen::ConstructObjectDataContainer::TypeEnum::Work;
        built->quality = quality;
        built->ConstructObjectId = 41;
        auto& cells = root.CreateChild("Cells");
        placed = &root.AddComponent<greyfen::WorkbenchObject>();
        placed->mainItemSlot = &cells.CreateChild("Main").AddComponent<greyfen::ItemSlot>();
        placed->toolSlot = &cells.CreateChild("Tool").AddComponent<greyfen::ItemSlot>();
        // Four part cells here, against three in the window built below; a test that compares the
        // two must not assume equal counts.
        for (int i = 0; i < 4; ++i)
            placed->Slots.emplace_back(
                &cells.CreateChild("Part" + std::to_string(i)).AddComponent<greyfen::ItemSlot>());
        placed->constructObjectData = built;
        root.SetActive(true);
        Frame();
    }

    void BuildWindow() {
        auto& root = scene_->CreateObject("WorkbenchWindow");
        // Unlike the placed workbench, the window is left inactive at the end of its build; Open()
        // activates it.
        root.SetActive(false);
        auto cell = [&](const std::string& name, greyfen::ItemSlotType type) {
            auto& slot = root.CreateChild(name).AddComponent<greyfen::ItemSlot>();
            slot.ItemSlotType = type;
            return &slot;
        };
        auto text = [&](const std::string& name) { return &root.CreateChild(name).AddComponent<engine::UiText>(); };
        panel = &root.AddComponent<greyfen::Workbench>();
        panel->itemSlot = cell("Item", greyfen::ItemSlotType::characterInventory);
        panel->toolSlot = cell("Tool", greyfen::ItemSlotType::characterInventory);
        for (int i = 0; i < 3; ++i)
            panel->slots.emplace_back(cell("Part" + std::to_string(i), greyfen::ItemSlotType::detailSlot));
        panel->nameText = text("Name");
        panel->itemText = text("ItemName");
        panel->toolText = text("ToolName");
        panel->repairDesc = text("RepairText");
        panel->demountDesc = text("DemountText");
        panel->modificDesc = text("ModificText");
        panel->repairButton = &root.CreateChild("Repair");
        panel->demountButton = &root.CreateChild("Demount");
        panel->modificButton = &root.CreateChild("Modific");
        panel->textButton = &panel->modificButton->CreateChild("Label").AddComponent<engine::UiText>();
        auto& mods = root.CreateChild("Mods");
        for (int i = 0; i < 5; ++i) {
            auto& object = mods.CreateChild("mod" + std::to_string(i));
            auto& mod = object.AddComponent<greyfen::ModButton>();
            mod.descText = &object.CreateChild("Label").AddComponent<engine::UiText>();
            panel->mods.emplace_back(&mod);
        }
        // Recipes end up in the order Weapon Common, Weapon Rare, Cloth Common, Cloth Rare, each
        // asking for bolts alone. Legend, Mythical and Unique have toolsets in the database but no
        // recipe here.
        for (Rarity quality : {Rarity::Common, Rarity::Rare}) {
            greyfen::Recipe weapon{greyfen::Recipe::typeEnum::Weapon, quality, {Bolts()}};
            panel->recipes.push_back(weapon);
        }
        for (Rarity quality : {Rarity::Common, Rarity::Rare})
            panel->recipes.push_back({greyfen::Recipe::typeEnum::Cloth, quality, {Bolts()}});
        panel->sparePartPistol = std::dynamic_pointer_cast<const greyfen::SparePart>(
            greyfen::ItemDatabase::GetItemReference("spare_pistol"));
        panel->sparePartBody =
            std::dynamic_pointer_cast<const greyfen::SparePart>(greyfen::ItemDatabase::GetItemReference("spare_body"));
        // Automatic weapons share the body parts, so a test cannot tell the two apart by item id.
        panel->sparePartAutomatic = panel->sparePartBody;
        window_ = &root;
    }

    // The cast gives null if the entry is not a CraftParts, and the recipes would then hold a null
    // part.
    static std::shared_ptr<const greyfen::CraftParts> Bolts() {
        return std::dynamic_pointer_cast<const greyfen::CraftParts>(greyfen::ItemDatabase::GetItemReference("bolts"));
    }

    /// Opens the window on the placed workbench, as using it does, and lets the readiness check run.
    void Open() {
        window_->SetActive(true);
        panel->currentWorkbench = placed;
        panel->LoadCurrentWorkbench(placed);
        // Takes the tool cell of the placed workbench, not the window's cell of the same name.
        panel->WorkbenchCoefficient(placed->toolSlot.Get());
        Advance(0.2);
    }
    void Close() { window_->SetActive(false); }

    /// Puts a copy into a window cell and lets the readiness check run.
    std::shared_ptr<greyfen::Item> Place(greyfen::BaseItemSlot& cell, std::string_view id, int amount = 1) {
        auto item = Put(cell, id, amount);
        Advance(0.2);
        return item;
    }

    /// Spare parts made from the named item.
    std::shared_ptr<greyfen::SparePart> PartsOf(std::string_view id, const std::string& from) {
        auto part = Copy<greyfen::SparePart>(id);
        // Replaces the whole list, so the part names exactly one source item.
        part->used = {from};
        return part;
    }

    // Clears item and amount without advancing time, unlike Place(); a test that expects the panel
    // to notice must advance time itself.
    static void Empty(greyfen::BaseItemSlot& cell) {
        cell.SetItem(nullptr);
        cell.SetAmount(0);
    }

    // Valid for 0 to 4; at() throws on anything else, including a negative index, which turns into
    // a huge unsigned value.
    greyfen::ModButton& Choice(int i) { return *panel->mods.at(static_cast<std::size_t>(i)).Get(); }
    // Valid for 0 to 2, the window's cells; the placed workbench's cells are reached through
    // placed->Slots.
    greyfen::ItemSlot& Part(int i) { return *panel->slots.at(static_cast<std::size_t>(i)).Get(); }

    // These four pointers own nothing: they refer to objects and components created in the scene,
    // and are set by the time the constructor ends.
    greyfen::Workbench* panel = nullptr;
    greyfen::WorkbenchObject* placed = nullptr;
    greyfen::ConstructObjectDataContainer* built = nullptr;
    engine::SceneObject* window_ = nullptr;
};

}  // namespace testing_support
