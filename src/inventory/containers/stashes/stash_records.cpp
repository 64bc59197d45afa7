/*
 * Puts stored item entries back into stash cells by index, rebuilding each item from its record.
 * An entry whose item cannot be rebuilt is logged, and its cell is emptied.
 */
#include "inventory/containers/stashes/stash_records.h"

#include "engine/services/log.h"
#include "inventory/container_records.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"

namespace greyfen {

void RestoreCells(const std::vector<ItemSlot*>& cells, const std::vector<std::optional<SessionData::ItemData>>& list) {
    for (std::size_t i = 0; i < cells.size() && i < list.size(); ++i) {
        ItemSlot& cell = *cells[i];
        std::shared_ptr<Item> item;
        if (list[i]) {
            item = RestoreItemFromRecord(*list[i]);
            if (!item) engine::Log::Warning("[Stash] no item \"{}\" for cell {}: it stays empty", list[i]->Id, i);
        }
        cell.SetItem(item);
        // The stored count is used only with a rebuilt item.
        cell.SetAmount(item ? list[i]->count : 0);
    }
}

}  // namespace greyfen
