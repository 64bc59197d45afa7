/*
 * Prepares body armour on creation, dresses the doll and describes the record. The grav-armour
 * modifier is derived in Awake and has no record key.
 */
#include "model/items/chest.h"

#include "engine/render/sprite_renderer.h"

namespace greyfen {

void Chest::Awake() {
    DeriveGravArmor(gravArmor);
    SetEquipmentType(::greyfen::EquipmentType::Chest);
}

void Chest::ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) {
    (void)index;
    // The arm pieces repeat because one sprite serves both sides. Three renderers get the torso
    // and both upper arms; renderers past the fifth stay untouched, and null ones are skipped.
    const std::shared_ptr<const engine::Sprite>* pieces[] = {&ChestSprite, &ArmSprite, &ArmSprite, &ForeArmSprite,
                                                             &ForeArmSprite};
    for (std::size_t i = 0; i < renderers.size() && i < std::size(pieces); ++i)
        if (renderers[i]) renderers[i]->SetSprite(*pieces[i]);
}

void Chest::Describe(engine::RecordSchema<Chest>& schema) {
    schema.Inherit<WearableItem>();
    schema.Optional("ChestSprite", &Chest::ChestSprite);
    schema.Optional("ArmSprite", &Chest::ArmSprite);
    schema.Optional("ForeArmSprite", &Chest::ForeArmSprite);
}

}  // namespace greyfen
