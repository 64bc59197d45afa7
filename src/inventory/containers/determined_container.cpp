/*
 * Refills a fixed set of cells from the item list, at the start and after each use. A refill
 * overwrites the cells completely, so it also discards whatever else was put there.
 */
#include "inventory/containers/determined_container.h"

#include "inventory/containers/stash_ui.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"

#include <utility>

namespace greyfen {

void DeterminedContainer::Start() {
    PlayerContainer::Start();
    LoadItemsToContainer();
}

void DeterminedContainer::LoadItemsToContainer() {
    if (itemList.empty()) return;
    const StashUI* window = Window();
    const bool shown = window && window->DropContainer() == this && window->IsShowing();
    if (!shown) RestoreOwnSlots();
    const std::vector<ItemSlot*> cells = shown ? ItemSlots() : GetContainerSlot();
    // All cells are emptied first, including those past the list: with 12 cells and 5 entries, the
    // last 7 end up empty.
    for (ItemSlot* cell : cells) {
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    for (std::size_t i = 0; i < cells.size() && i < itemList.size(); ++i) {
        if (!itemList[i]) continue;
        std::shared_ptr<Item> item = ItemDatabase::GetItemCopy(itemList[i]->ID());
        if (!item) continue;
        // Read before the move below, which leaves item null.
        const int stack = item->maximumStacks;
        cells[i]->SetItem(std::move(item));
        cells[i]->SetAmount(stack);
    }
}

engine::Routine DeterminedContainer::ResetRoutine() {
    co_await engine::Seconds(kRefillSeconds);
    LoadItemsToContainer();
}

void DeterminedContainer::Use(Character* sender) {
    // Started before the opening, so the refill comes even if the base refuses the use. Each use
    // has its own timer: uses at 0 and 1 s refill at 3 and 4 s.
    StartRoutine(ResetRoutine());
    // Everyone may take from it at once: another player's open mark does not keep it shut.
    const bool markedOpen = std::exchange(isOpenedByPlayerNow, false);
    PlayerContainer::Use(sender);
    // Keeps the mark if the base has just set it or if it was set before the call.
    isOpenedByPlayerNow = isOpenedByPlayerNow || markedOpen;
}

void DeterminedContainer::Describe(engine::Schema<DeterminedContainer>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("itemList", &DeterminedContainer::itemList);
}

}  // namespace greyfen
