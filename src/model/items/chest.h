#pragma once

#include "model/items/wearable_item.h"

namespace greyfen {

/// Body armour with the torso and arm pieces of the doll; derives a grav-armour modifier when created.
class Chest : public WearableItem {
public:
    Chest() = default;
    /// The derived modifier starts fresh on a copy.
    Chest(const Chest& other)
        : WearableItem(other),
          ChestSprite(other.ChestSprite),
          ArmSprite(other.ArmSprite),
          ForeArmSprite(other.ForeArmSprite) {}

    std::shared_ptr<const engine::Sprite> ChestSprite;
    std::shared_ptr<const engine::Sprite> ArmSprite;
    std::shared_ptr<const engine::Sprite> ForeArmSprite;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    EquipableModifier* GetPhysArmorModifier() { return FirstPhysArmorModifier(); }
    /// Torso on renderer 0, upper arms on 1 and 2, forearms on 3 and 4, whatever the index.
    void ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) override;

    static void Describe(engine::RecordSchema<Chest>& schema);

protected:
    void Awake() override;

private:
    EquipableModifier gravArmor;
};

}  // namespace greyfen
