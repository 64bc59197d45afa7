/*
 * An item without data of its own; it differs from Item in its texts, which show weight, per piece
 * or for a whole slot.
 */
#pragma once

#include "model/items/item.h"

namespace greyfen {

/// Crafting material.
class CraftParts : public Item {
public:
    CraftParts() = default;
    CraftParts(const CraftParts& other) = default;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    static void Describe(engine::RecordSchema<CraftParts>& schema);
};

}  // namespace greyfen
