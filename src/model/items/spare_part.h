#pragma once

#include "model/items/item.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

/// A part left by dismantling an item: it names the item it came from.
class SparePart : public Item {
public:
    SparePart() = default;
    SparePart(const SparePart& other) = default;

    std::shared_ptr<const Item> SparePartItem;
    /// The name of the dismantled item.
    std::string SparePartItemName;
    /// The item the part came from ("Worn_" taken off a worn wearable's name); the first entry is shown and
    /// matched.
    std::vector<std::string> used;
    std::string SparePartItemCategory;
    std::string SparePartItemType;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    static void Describe(engine::RecordSchema<SparePart>& schema);
};

}  // namespace greyfen
