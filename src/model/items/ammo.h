#pragma once

#include "model/items/item.h"

namespace greyfen {

/// Ammunition: a weapon takes the ammunition whose itemName equals that of its ammoType.
class Ammo : public Item {
public:
    Ammo() = default;
    Ammo(const Ammo& other) = default;

    float ArmorPiercing = 0;
    float Expansivity = 0;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    static void Describe(engine::RecordSchema<Ammo>& schema);
};

}  // namespace greyfen
