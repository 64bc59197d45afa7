#pragma once

#include "app/component_types.h"
#include "app/game.h"
#include "core/popups/messenger.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "crafting/repair/repair_panel.h"
#include "crafting/toolset/toolset_panel.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/instantiate.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/items/item_database.h"
#include "model/items/spare_part.h"
#include "model/items/toolset.h"
#include "ui/hud/wait_panel.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The small inventory of StatsInventoryTest (a bag of `bagCells`) as the local character's, with the shipped
/// windows of the toolset and the repairer, the shipped popups and texts, the drag service and a switchboard
/// that knows the two windows and a wait panel.
class CraftingWindowTest : public StatsInventoryTest {
protected:
    explicit CraftingWindowTest(int bagCells = 4) : StatsInventoryTest(bagCells, 2), assets_(GREYFEN_CONTENT_DIR) {
        // Toolsets of the rarities in use join the database, so that a saved stack loads again.
        std::vector<std::shared_ptr<const greyfen::Item>> items = greyfen::ItemDatabase::Items();
        for (greyfen::RarityType rarity :
             {greyfen::RarityType::Common, greyfen::RarityType::Rare, greyfen::RarityType::Legend,
              greyfen::RarityType::Mythical, greyfen::RarityType::Unique}) {
            auto tools = Make<greyfen::Toolset>("tools_" + greyfen::EnumName(rarity));
            tools->rarityType = rarity;
            tools->maximumStacks = 5;
            tools->Efficiency = 10;
            items.push_back(tools);
        }
        database_ = std::make_unique<greyfen::ItemDatabase>(std::move(items));
        database_->Install(engine_.ProjectContext());
        greyfen::RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        greyfen::RegisterGameDataAssets(data_);
        data_.InstallLoader(assets_);
        texts_ = std::make_unique<engine::Localization>(assets_);
        engine_.ProjectContext().Bind(assets_);
        engine_.ProjectContext().Bind(*texts_);
        greyfen::Messenger::ResetForTests();
        greyfen::UIGlobalController::ResetInstance();
        greyfen::PlayerFactory::SetLocalCharacter(character);
        engine::Instantiate("templates/popups/messenger.json", *scene_);
        scene_->CreateObject("Drags").AddComponent<greyfen::DragAndDropManager>();

        auto& hud = scene_->CreateObject("Hud");
        hud.SetActive(false);
        board = &hud.AddComponent<greyfen::UIGlobalController>();
        auto& wait = hud.CreateChild("WaitPanel");
        wait.SetActive(false);
        board->waitPanel = &wait.AddComponent<greyfen::WaitPanel>();
        board->waitPanel->slider = &wait.CreateChild("Progress").AddComponent<engine::Slider>();
        board->waitPanel->cancelButton = &wait.CreateChild("Cancel").AddComponent<engine::Button>();
        toolsWindow = &engine::Instantiate("templates/crafting/toolset_window.json", hud);
        toolsWindow->SetActive(false);
        repairWindow = &engine::Instantiate("templates/crafting/repair_window.json", hud);
        repairWindow->SetActive(false);
        // The spare parts that the toolset window makes are templates of the game's database too.
        std::vector<std::shared_ptr<const greyfen::Item>> known = greyfen::ItemDatabase::Items();
        const auto* made = toolsWindow->GetComponent<greyfen::ToolsetPanel>();
        for (const auto& part :
             {made->sparePartAutomatic, made->sparePartPistol, made->sparePartShotgun, made->sparePartBody,
              made->sparePartHelmet, made->sparePartLegs, made->sparePartGadget})
            if (part && !greyfen::ItemDatabase::GetItemReference(part->ID())) known.push_back(part);
        database_ = std::make_unique<greyfen::ItemDatabase>(std::move(known));
        database_->Install(engine_.ProjectContext());
        board->toolsPanel = toolsWindow;
        board->repairPanel = repairWindow->GetComponent<greyfen::RepairPanel>();
        hud.SetActive(true);
        Frame();
    }
    ~CraftingWindowTest() override {
        greyfen::Messenger::ResetForTests();
        greyfen::UIGlobalController::ResetInstance();
    }

    /// A toolset of that rarity ("tools_Rare" and the like, stacking by 5), from the database.
    static std::shared_ptr<greyfen::Toolset> Tools(greyfen::RarityType rarity) {
        return Copy<greyfen::Toolset>("tools_" + greyfen::EnumName(rarity));
    }

    /// Fills every bag cell but the last `free` ones with artifacts.
    void FillBag(int free) {
        auto cells = inventory->GetOnlyInventoryItemSlots();
        for (std::size_t i = 0; i + static_cast<std::size_t>(free) < cells.size(); ++i) Put(*cells[i], "artifact");
    }
    static void Empty(greyfen::BaseItemSlot& cell) {
        cell.SetItem(nullptr);
        cell.SetAmount(0);
    }
    /// What the bag holds, "id xN" a filled cell, in order.
    std::vector<std::string> Bag() {
        std::vector<std::string> held;
        for (greyfen::ItemSlot* cell : inventory->GetOnlyInventoryItemSlots())
            if (cell->HasItem()) held.push_back(cell->GetItem()->ID() + " x" + std::to_string(cell->Amount()));
        return held;
    }
    /// The titles of the popups open now.
    std::vector<std::string> Popups() {
        std::vector<std::string> titles;
        engine::SceneObject& root = greyfen::Messenger::Instance()->Owner();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            engine::SceneObject& popup = root.Child(i);
            if (!popup.ActiveInHierarchy() || popup.Destroying()) continue;
            const engine::SceneObject* title = popup.Find("Window/TitleBar/Title");
            if (title && title->GetComponent<engine::UiText>())
                titles.push_back(title->GetComponent<engine::UiText>()->Text());
        }
        return titles;
    }
    static void Click(const engine::SceneObject& root, std::string_view path) {
        const engine::SceneObject* object = root.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Click();
    }
    std::string Text(std::string_view key) const { return texts_->Localize(key); }
    /// Drags the cell's contents onto the target through the drag service, as a finger would.
    void DropOnto(greyfen::BaseItemSlot& from, greyfen::ItemSlot& onto) {
        greyfen::DragAndDropManager::Instance()->SetCurrentDraggableItemSlot(&from);
        onto.OnDropEvent.Raise(&onto);
        greyfen::DragAndDropManager::Instance()->SetCurrentDraggableItemSlot(nullptr);
    }

    /// The game killed at this moment and started again: the bag, the equipment and both windows' cells are
    /// emptied, and the character's items load from its file as the file stands.
    void KillAndLoad() {
        auto stored = greyfen::SaveLoad::ReadSaveText(data.ReadText(greyfen::SaveLoad::GetSaveFilePath("Tester")));
        ASSERT_TRUE(stored);
        inventory->Clear();
        equipment->Clear();
        for (greyfen::ItemSlot* cell : greyfen::InventorySystemController::WindowCells()) {
            if (!cell) continue;
            cell->SetItem(nullptr);
            cell->SetAmount(0);
        }
        record = std::make_shared<greyfen::SessionData>(*stored);
        greyfen::LoadResources::SetCurrentSessionData(record);
        RunToEnd(controller->LoadEquipment(record));
        RunToEnd(controller->LoadInventory(record));
    }
    /// Units of the template in the bag and both windows' cells.
    int Units(std::string_view id) {
        int units = inventory->ItemCount(std::string(id));
        for (greyfen::ItemSlot* cell : greyfen::InventorySystemController::WindowCells())
            if (cell && cell->HasItem() && cell->GetItem()->ID() == id) units += cell->Amount();
        return units;
    }

    engine::AssetStore assets_;
    engine::DataAssetRegistry data_;
    std::unique_ptr<engine::Localization> texts_;
    greyfen::UIGlobalController* board = nullptr;
    engine::SceneObject* toolsWindow = nullptr;
    engine::SceneObject* repairWindow = nullptr;
};

}  // namespace testing_support
