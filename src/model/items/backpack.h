#pragma once

#include "model/items/wearable_item.h"

namespace greyfen {

/// A backpack; what it adds to the carry limit is one of its modifiers.
class Backpack : public WearableItem {
public:
    Backpack() = default;
    Backpack(const Backpack& other) = default;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    static void Describe(engine::RecordSchema<Backpack>& schema);

protected:
    void Awake() override { SetEquipmentType(::greyfen::EquipmentType::Backpack); }
};

}  // namespace greyfen
