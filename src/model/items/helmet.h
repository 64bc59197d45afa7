#pragma once

#include "model/items/wearable_item.h"

namespace greyfen {

/// Head armour; derives a grav-armour modifier from its physical armour and weight when created.
class Helmet : public WearableItem {
public:
    Helmet() = default;
    /// The derived modifier starts fresh on a copy.
    Helmet(const Helmet& other) : WearableItem(other) {}

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    /// The first physical-armour modifier, or nullptr.
    EquipableModifier* GetPhysArmorModifier() { return FirstPhysArmorModifier(); }

    static void Describe(engine::RecordSchema<Helmet>& schema);

protected:
    void Awake() override;

private:
    EquipableModifier gravArmor;
};

}  // namespace greyfen
