#pragma once

#include "engine/scene/scene_object.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/stats_inventory_fixture.h"
#include "player/spawn/player_factory.h"

#include <string>
#include <vector>

namespace testing_support {

/// A drag from one cell onto another, as the pointer makes it.
inline void DragByPointer(greyfen::BaseItemSlot& from, greyfen::BaseItemSlot& to) {
    engine::PointerEvent event;
    auto& source = static_cast<greyfen::ItemSlot&>(from);
    source.OnBeginDrag(event);
    static_cast<greyfen::ItemSlot&>(to).OnDrop(event);
    source.OnEndDrag(event);
}

/// A container window of that many cells, not shown yet.
inline greyfen::StashUI& MakeContainerWindow(engine::Scene& scene, int cells) {
    auto& root = scene.CreateObject("Stash");
    root.SetActive(false);
    auto& parent = root.CreateChild("Cells");
    for (int i = 0; i < cells; ++i) parent.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
    auto& window = root.AddComponent<greyfen::StashUI>();
    window.slotsContainer = &parent;
    return window;
}

/// A stand window of that many weapon places beside the bag of that controller, alive and hidden.
inline greyfen::CollectionStandUI& MakeStandWindow(engine::Scene& scene, int places,
                                                   greyfen::InventorySystemController* controller) {
    auto& root = scene.CreateObject("StandWindow");
    root.SetActive(false);
    auto& parent = root.CreateChild("Places");
    for (int i = 0; i < places; ++i)
        parent.CreateChild("Place" + std::to_string(i)).AddComponent<greyfen::EquipmentSlot>();
    auto& window = root.AddComponent<greyfen::CollectionStandUI>();
    window.slotsContainer = &parent;
    window.inventorySystemController = controller;
    root.SetActive(true);
    root.SetActive(false);
    return window;
}

/// A world container on that object with that many own cells under "Slots", shown in that window.
template <class T = greyfen::PlayerContainer>
T& MakeWorldContainer(engine::SceneObject& root, int ownCells, greyfen::StashUI* window,
                      greyfen::InventorySystemController* controller) {
    auto& slots = root.CreateChild("Slots");
    for (int i = 0; i < ownCells; ++i) slots.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
    auto& container = root.AddComponent<T>();
    container.slotContainer = &slots;
    container.Init(window, controller);
    return container;
}

/// The inventory of the game beside a container window of eight cells and a world container of four: the
/// local character is set, and gestures are made as the pointer makes them.
class ContainerTest : public StatsInventoryTest {
protected:
    explicit ContainerTest(int ownCells = 4, int windowSize = 8) {
        scene_->CreateObject("Drag").AddComponent<greyfen::DragAndDropManager>();
        greyfen::PlayerFactory::SetLocalCharacter(character);

        stash = &MakeContainerWindow(*scene_, windowSize);

        pile = &MakeContainer("Pile", ownCells);
        Frame();
    }
    ~ContainerTest() override { greyfen::PlayerFactory::SetLocalCharacter(nullptr); }

    /// A world container with that many own cells under "Slots".
    template <class T = greyfen::PlayerContainer>
    T& MakeContainer(const std::string& name, int ownCells, engine::SceneObject* parent = nullptr) {
        auto& root = parent ? parent->CreateChild(name) : scene_->CreateObject(name);
        return MakeWorldContainer<T>(root, ownCells, stash, controller);
    }

    static void Move(greyfen::BaseItemSlot& from, greyfen::BaseItemSlot& to) { DragByPointer(from, to); }

    greyfen::ItemSlot& Own(greyfen::PlayerContainer& container, std::size_t i) {
        return *container.GetContainerSlot().at(i);
    }
    greyfen::ItemSlot& Shown(std::size_t i) { return *stash->GetContainerSlot().at(i); }

    /// What the cells hold, as "id x amount" or "-" for an empty cell.
    static std::vector<std::string> Held(const std::vector<greyfen::ItemSlot*>& cells) {
        std::vector<std::string> out;
        for (const auto* cell : cells)
            out.push_back(cell->HasItem() ? cell->GetItem()->ID() + " x" + std::to_string(cell->Amount()) : "-");
        return out;
    }

    greyfen::StashUI* stash = nullptr;
    greyfen::PlayerContainer* pile = nullptr;
};

}  // namespace testing_support
