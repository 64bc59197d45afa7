/*
 * Ties the corpse's loot list to its key in the authored record, as an optional entry.
 */
#include "inventory/containers/npc_items_group.h"

#include "model/items/item.h"

namespace greyfen {

void NPCItemsGroup::Describe(engine::RecordSchema<NPCItemsGroup>& schema) {
    schema.Optional("ItemsToDrop", &NPCItemsGroup::ItemsToDrop);
}

}  // namespace greyfen
