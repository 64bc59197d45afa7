#pragma once

#include "model/items/wearable_item.h"

namespace engine {
class Texture;
}

namespace greyfen {

/// Leg armour with the pelvis and leg pieces of the doll; its icon is cut from its leg texture. Derives a
/// grav-armour modifier when created.
class Pants : public WearableItem {
public:
    Pants() = default;
    Pants(const Pants& other) = default;

    std::shared_ptr<const engine::Sprite> pelvis;
    std::shared_ptr<const engine::Sprite> upleg;
    std::shared_ptr<const engine::Sprite> downleg;
    /// The picture from which the icon is cut.
    std::shared_ptr<const engine::Texture> legTexture;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    /// A new sprite of the lowest 25 pixel rows of legTexture, its full width, pivot at the bottom-left;
    /// the authored icon when there is no texture.
    std::shared_ptr<const engine::Sprite> Icon() const override;
    EquipableModifier* GetPhysArmorModifier() { return FirstPhysArmorModifier(); }
    /// Pelvis on renderer 0, upper legs on 1 and 2, lower legs on 3 and 4, whatever the index.
    void ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) override;

    static void Describe(engine::RecordSchema<Pants>& schema);

protected:
    void Awake() override;
};

}  // namespace greyfen
