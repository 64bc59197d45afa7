/*
 * Sets up leg armour, cuts its icon from the leg texture and dresses the doll's renderers.
 */
#include "model/items/pants.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace greyfen {

void Pants::Awake() {
    EquipableModifier derived;
    DeriveGravArmor(derived);
    SetEquipmentType(::greyfen::EquipmentType::Pants);
}

std::shared_ptr<const engine::Sprite> Pants::Icon() const {
    if (!legTexture) return icon;
    // Each call builds a new sprite, so two icons of the same item are different objects.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = ID();
    sprite->texture = legTexture;
    // A texture 64 rows high gives a height of 25 starting at row 39; one of 10 rows is used
    // whole, from row 0.
    const int height = std::min(25, legTexture->Height());
    // Rectangles run from the texture's top-left: the lowest rows lie at its bottom.
    sprite->rect = {0, legTexture->Height() - height, legTexture->Width(), height};
    sprite->pivot = {0, 0};
    return sprite;
}

void Pants::ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) {
    (void)index;
    // The upper and lower leg pieces are listed twice, once for each leg.
    const std::shared_ptr<const engine::Sprite>* pieces[] = {&pelvis, &upleg, &upleg, &downleg, &downleg};
    // Stops at the shorter of the two lists; a null renderer is skipped but still uses up its
    // position.
    for (std::size_t i = 0; i < renderers.size() && i < std::size(pieces); ++i)
        if (renderers[i]) renderers[i]->SetSprite(*pieces[i]);
}

void Pants::Describe(engine::RecordSchema<Pants>& schema) {
    schema.Inherit<WearableItem>();
    schema.Optional("pelvis", &Pants::pelvis);
    schema.Optional("upleg", &Pants::upleg);
    schema.Optional("downleg", &Pants::downleg);
    schema.Optional("legTexture", &Pants::legTexture);
}

}  // namespace greyfen
