/*
 * Announces each use of an item through the global use event and ties the effect's modifier and
 * description to the record; the icon is not recorded, as UsableItem::Use sets it before each
 * effect runs.
 */
#include "model/items/usable_item_effect.h"

#include "core/events/global_events.h"
#include "engine/render/sprite.h"

namespace greyfen {

void UsableItemEffect::ExecuteEffect(UsableItem& parentItem, InventorySystemController& character) {
    (void)parentItem;
    (void)character;
    GlobalEvents::SendOnUse();
}

void UsableItemEffect::Describe(engine::RecordSchema<UsableItemEffect>& schema) {
    schema.Optional("modifier", &UsableItemEffect::modifier);
    schema.Optional("description", &UsableItemEffect::description);
}

}  // namespace greyfen
