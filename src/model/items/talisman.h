#pragma once

#include "model/items/wearable_item.h"

namespace greyfen {

/// A talisman, worn in its own slot for its attribute modifiers.
class Talisman : public WearableItem {
public:
    Talisman() = default;
    Talisman(const Talisman& other) = default;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    static void Describe(engine::RecordSchema<Talisman>& schema);

protected:
    void Awake() override { SetEquipmentType(::greyfen::EquipmentType::Talisman); }
};

}  // namespace greyfen
