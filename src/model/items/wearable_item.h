#pragma once

#include "model/items/equipable_modifier.h"
#include "model/items/item.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace greyfen {

/// An item that is worn or held: durability, the slot kind it goes into, and the modifiers it puts on the
/// local player's stats while worn. Two wearables are equal only when they are the same object.
class WearableItem : public Item {
public:
    WearableItem() = default;
    WearableItem(const WearableItem& other) = default;

    /// The maker's signature of a modified item; empty for authored items.
    std::string Signature;
    int requiredLevel = 1;
    float Durability = 0;
    /// 0 makes the item count as fully durable.
    float MaxDurability = 0;
    /// The modifiers applied while worn, in authored order.
    std::vector<EquipableModifier> additiveMods;
    /// How far the workbench may raise this item's physical, chemical, radiation and psi armour.
    float capPhys = 10;
    float capChem = 10;
    float capRad = 10;
    float capPsi = 10;
    /// The item as the doll wears it (helmets and backpacks in place, weapons carried on the body); chests and
    /// trousers have their pieces of their own. Without one the doll shows the icon.
    std::shared_ptr<const engine::Sprite> WornSprite;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void Destroy() override;
    /// The name of its EquipmentType.
    std::string GetItemType() const override;
    /// Every modifier as one line.
    std::string GetDescription() override;
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    virtual ::greyfen::EquipmentType EquipmentType() const { return equipmentType; }
    virtual void SetEquipmentType(::greyfen::EquipmentType value) { equipmentType = value; }

    /// Durability / MaxDurability as a fraction; 1 when MaxDurability is 0.
    float DurabilityPercent() const;

    /// Puts the modifiers on the local player's stats, scaled by durability below 80 %, and re-checks the
    /// inventory's weight.
    void Equip();
    /// Takes every modifier of this item off the local player's stats again.
    void Unequip();

    /// WornSprite, or the icon when the item has none.
    std::shared_ptr<const engine::Sprite> GetWornSprite() const;
    /// Shows the item on the doll's renderers (its worn sprite): index -1 on every renderer, another index on
    /// that one alone.
    virtual void ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index);
    /// Changes the durability: losses are halved with the perk "Careful"; never below 0.
    virtual void DurabilityControl(float value);
    /// The damage left after this item's armour against the damage type; at least 1.
    virtual int DamageControl(float damage, DamageType damageType);
    /// Recomputes the workbench caps from the first armour modifier of each kind.
    void CalculateCapValues();

    /// Appends one line of a modifier to the shared text builder.
    void AddStat(float value, const std::string& statName, bool isPercent);

    static void Describe(engine::RecordSchema<WearableItem>& schema);

protected:
    /// The durability rule that weapons share.
    void ApplyDurabilityChange(float value);
    /// The first modifier of additiveMods on physical armour, or nullptr.
    EquipableModifier* FirstPhysArmorModifier();
    /// Head, body and leg armour: sets the derived modifier to flat grav armour of (physical armour + Weight)
    /// / 3, rounded half to even, and appends it unless the list already holds a grav-armour modifier.
    void DeriveGravArmor(EquipableModifier& derived);

private:
    ::greyfen::EquipmentType equipmentType = ::greyfen::EquipmentType::Helmet;
};

}  // namespace greyfen
