/*
 * Keeps the cells of a shelter workbench, stores and restores their contents, and shows the items
 * in the world. Start restores the contents, Use hands the workbench to the panel, and SaveItems
 * writes the cells back under the same key. Saving and loading both rely on the cell order given
 * by AllSlots, so changing it would put stored items into the wrong cells. The picture components
 * work apart from this, each redrawing when its connected cell reports a change.
 */
#include "crafting/workbench/workbench_object.h"

#include "core/saves/common_data.h"
#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/workbench/workbench.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/container_records.h"
#include "model/items/item.h"
#include "ui/switchboard/ui_global_controller.h"

#include <cstddef>
#include <optional>
#include <string>

namespace greyfen {

// Unset references come back as null, so the callers here either skip them or erase them.
std::vector<ItemSlot*> WorkbenchObject::AllSlots() const {
    std::vector<ItemSlot*> cells;
    cells.push_back(mainItemSlot.Get());
    cells.push_back(toolSlot.Get());
    for (const engine::Ref<ItemSlot>& cell : Slots) cells.push_back(cell.Get());
    return cells;
}

// Without a built object the key is "0", which all such workbenches share.
std::string WorkbenchObject::StorageKey() const {
    const ConstructObjectDataContainer* built = constructObjectData.Get();
    return std::to_string(built ? built->ConstructObjectId : 0);
}

void WorkbenchObject::OnCreate() {
    PlayerContainer::OnCreate();
    // A workbench is kept on each device alone: it sends nothing to a room.
    networkView.Reset();
}

void WorkbenchObject::Start() {
    PlayerContainer::Start();
    // The key is taken from constructObjectData, so that reference has to be set before Start
    // runs.
    LoadPersonalStashInventory();
    interactionType = ::greyfen::InteractionType::adjustment;
}

// The switchboard opens the panel before the singleton is asked for. The workbench is set as
// current before its contents are loaded, and the coefficient is worked out last, from this
// workbench's own tool cell.
void WorkbenchObject::Use(Character*) {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->OpenWorkbenchPanel();
    Workbench* panel = Workbench::Singleton();
    if (!panel) return;
    panel->currentWorkbench = this;
    panel->LoadCurrentWorkbench(this);
    panel->WorkbenchCoefficient(toolSlot.Get());
}

void WorkbenchObject::SecondAction() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->OpenConstructObjectAdjustmentPanel(constructObjectData.Get());
}

// The container's slots are set from the current cells before GetItemsData is called for the list
// to store.
void WorkbenchObject::SaveItems(BaseItemSlot*) {
    isLoaded = true;
    std::vector<ItemSlot*> cells = AllSlots();
    std::erase(cells, nullptr);
    SetItemSlots(std::move(cells));
    CommonData::AddWorkbenchToData(StorageKey(), GetItemsData());
}

void WorkbenchObject::LoadPersonalStashInventory() {
    const std::optional<CommonData::Contents> stored = CommonData::LoadWorkbenches();
    if (!stored) return;
    const auto entry = stored->find(StorageKey());
    if (entry == stored->end()) return;
    const std::vector<ItemSlot*> cells = AllSlots();
    const std::vector<std::optional<SessionData::ItemData>>& records = entry->second;
    // Records are matched to cells by position. With 8 cells and 5 records, the last three cells
    // keep what they hold; surplus records are ignored.
    for (std::size_t i = 0; i < cells.size() && i < records.size(); ++i) {
        ItemSlot* cell = cells[i];
        if (!cell) continue;
        // An empty record means an empty cell, so whatever the cell held is cleared.
        if (!records[i]) {
            cell->SetItem(nullptr);
            cell->SetAmount(0);
            continue;
        }
        std::shared_ptr<Item> item = RestoreItemFromRecord(*records[i]);
        // Noted before the move, since the pointer is null afterwards. An item that could not be
        // restored leaves the cell empty with an amount of 0.
        const bool restored = item != nullptr;
        cell->SetItem(std::move(item));
        cell->SetAmount(restored ? records[i]->count : 0);
    }
    isLoaded = true;
}

// Changes the cells only; the stored entry stays as it was until SaveItems or StoreEmptied writes
// it.
void WorkbenchObject::ClearAllSlots() {
    for (ItemSlot* cell : AllSlots()) {
        if (!cell) continue;
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
}

void WorkbenchObject::StoreEmptied() {
    std::vector<ItemSlot*> cells = AllSlots();
    std::erase(cells, nullptr);
    // One empty record is written per cell, for instance 8 for 8 cells. Loading them clears the
    // cells, whereas a missing entry would leave the cells untouched.
    CommonData::AddWorkbenchToData(StorageKey(), std::vector<std::optional<SessionData::ItemData>>(cells.size()));
}

void WorkbenchObject::Describe(engine::Schema<WorkbenchObject>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("mainItemSlot", &WorkbenchObject::mainItemSlot);
    schema.Optional("toolSlot", &WorkbenchObject::toolSlot);
    schema.Optional("Slots", &WorkbenchObject::Slots);
    schema.Optional("VisualSlots", &WorkbenchObject::VisualSlots);
    schema.Optional("constructObjectData", &WorkbenchObject::constructObjectData);
}

// --- The world pictures ---------------------------------------------------------------------------------------

void WorkbenchVisualSlot::OnCreate() {
    // A renderer set in the authored data is kept, and one on the same object is the fallback.
    if (!spriteRenderer) spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
}

// The subscription lasts only while the component is enabled, and OnDisable must remove the same
// object and method pair.
void WorkbenchVisualSlot::OnEnable() {
    if (ItemSlot* cell = ConnectedSlot.Get()) cell->OnItemDataChanged.Add(this, &WorkbenchVisualSlot::UpdateVisual);
}

void WorkbenchVisualSlot::OnDisable() {
    if (ItemSlot* cell = ConnectedSlot.Get()) cell->OnItemDataChanged.Remove(this, &WorkbenchVisualSlot::UpdateVisual);
}

void WorkbenchVisualSlot::UpdateVisual(BaseItemSlot*) {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    const ItemSlot* cell = ConnectedSlot.Get();
    // An empty or missing cell sets a null sprite, so the picture of a removed item does not stay
    // behind.
    renderer->SetSprite(cell && cell->HasItem() ? cell->GetItem()->Icon() : nullptr);
}

void WorkbenchVisualSlot::Describe(engine::Schema<WorkbenchVisualSlot>& schema) {
    schema.Required("ConnectedSlot", &WorkbenchVisualSlot::ConnectedSlot);
    schema.Optional("spriteRenderer", &WorkbenchVisualSlot::spriteRenderer);
}

}  // namespace greyfen
