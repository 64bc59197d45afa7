/*
 * Polls the cell at each fixed step and tints the sprite on its own object to match, so nobody has
 * to report a changed item. A missing cell counts as an empty one.
 */
#include "inventory/rarity_lighting.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/base_item_slot.h"
#include "model/items/item.h"
#include "model/items/item_rarity_colors.h"

namespace greyfen {

void RarityLighting::FixedUpdate() {
    auto* image = Owner().GetComponent<engine::SpriteRenderer>();
    if (!image) return;
    BaseItemSlot* slot = itemSlot.Get();
    if (!slot || !slot->HasItem()) {
        image->SetEnabled(false);
        return;
    }
    ItemRarityColors* colors = ItemRarityColors::singleton();
    // White stands in while there is no colour table.
    const engine::Color color =
        colors ? colors->GetRarityColor(EnumName(slot->GetItem()->rarityType)) : engine::Color::White();
    image->SetEnabled(true);
    image->SetColor(color.WithAlpha(0.5f));
}

void RarityLighting::Describe(engine::Schema<RarityLighting>& schema) {
    schema.Optional("itemSlot", &RarityLighting::itemSlot);
}

}  // namespace greyfen
