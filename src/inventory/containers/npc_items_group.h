#pragma once

#include "engine/assets/data_asset.h"

#include <memory>
#include <vector>

namespace greyfen {

class Item;

/// The authored loot of a corpse: the item templates it is filled with, in order.
class NPCItemsGroup : public engine::DataAsset {
public:
    std::vector<std::shared_ptr<const Item>> ItemsToDrop;

    static void Describe(engine::RecordSchema<NPCItemsGroup>& schema);
};

}  // namespace greyfen
