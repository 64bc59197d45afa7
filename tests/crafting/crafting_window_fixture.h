#pragma once

#include "app/component_types.h"
#include "app/game.h"
#include "core/popups/messenger.h"
#include "crafting/repair/repair_panel.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/instantiate.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/stats_inventory_fixture.h"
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
        board->toolsPanel = toolsWindow;
        board->repairPanel = repairWindow->GetComponent<greyfen::RepairPanel>();
        hud.SetActive(true);
        Frame();
    }
    ~CraftingWindowTest() override {
        greyfen::Messenger::ResetForTests();
        greyfen::UIGlobalController::ResetInstance();
    }

    /// A toolset template of that rarity, with its stack limit.
    static std::shared_ptr<greyfen::Toolset> Tools(greyfen::RarityType rarity, int stack = 5) {
        auto tools = Make<greyfen::Toolset>("tools_" + greyfen::EnumName(rarity));
        tools->rarityType = rarity;
        tools->maximumStacks = stack;
        tools->Efficiency = 10;
        return std::dynamic_pointer_cast<greyfen::Toolset>(tools->GetCopy());
    }

    /// Fills every bag cell but the last `free` ones with artifacts.
    void FillBag(int free) {
        auto cells = inventory->GetOnlyInventoryItemSlots();
        for (std::size_t i = 0; i + static_cast<std::size_t>(free) < cells.size(); ++i) Put(*cells[i], "artifact");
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

    engine::AssetStore assets_;
    engine::DataAssetRegistry data_;
    std::unique_ptr<engine::Localization> texts_;
    greyfen::UIGlobalController* board = nullptr;
    engine::SceneObject* toolsWindow = nullptr;
    engine::SceneObject* repairWindow = nullptr;
};

}  // namespace testing_support
