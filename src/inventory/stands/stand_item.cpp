/*
 * Draws a rack's weapons in the world by polling. At each fixed step StandItem puts the icon of
 * its connected cell's item on a sprite renderer, and at each frame SpriteMaskForStandLight copies
 * a renderer's current sprite to a mask, so a cell need not report its changes to either.
 */
#include "inventory/stands/stand_item.h"

#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/item_slot.h"
#include "inventory/rarity_lighting.h"
#include "model/items/item.h"

namespace greyfen {

void StandItem::Start() {
    // A renderer set in the scene is kept; only an unset one is looked up on the same object.
    if (!icon) icon = Owner().GetComponent<engine::SpriteRenderer>();
    if (!lightning_) lightning_ = Owner().GetComponentInChildren<RarityLighting>(true);
}

void StandItem::FixedUpdate() {
    engine::SpriteRenderer* renderer = icon.Get();
    if (!renderer) return;
    const ItemSlot* slot = connectedSlot.Get();
    // A missing cell is treated like an empty one: the null sprite clears the icon of a weapon
    // that was taken.
    renderer->SetSprite(slot && slot->HasItem() ? slot->GetItem()->Icon() : nullptr);
}

RarityLighting* StandItem::Lightning() const { return lightning_.Get(); }

void StandItem::SetLightning(RarityLighting* light) { lightning_ = light; }

void StandItem::Describe(engine::Schema<StandItem>& schema) {
    schema.Optional("icon", &StandItem::icon);
    schema.Optional("connectedSlot", &StandItem::connectedSlot);
}

void SpriteMaskForStandLight::Start() {
    if (!mask) mask = Owner().GetComponent<engine::SpriteMask>();
}

void SpriteMaskForStandLight::Update() {
    engine::SpriteMask* shape = mask.Get();
    const engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (shape && renderer) shape->SetSprite(renderer->GetSprite());
}

void SpriteMaskForStandLight::Describe(engine::Schema<SpriteMaskForStandLight>& schema) {
    schema.Optional("mask", &SpriteMaskForStandLight::mask);
    schema.Optional("spriteRenderer", &SpriteMaskForStandLight::spriteRenderer);
}

}  // namespace greyfen
