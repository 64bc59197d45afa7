#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace greyfen {

class Item;
class WearableItem;

/// An NPC's equipment, as far as its doll reads it: the items it carries and the preset it wears.
class NPCEquipment : public engine::Component {
public:
    /// Worn items, weapon and ammunition.
    std::vector<std::shared_ptr<Item>> NpcItems;
    /// The NPC wears its preset instead of what it carries.
    bool IsNotRandom = false;
    /// The preset: item templates, each optional.
    std::shared_ptr<const WearableItem> Chest;
    std::shared_ptr<const WearableItem> Helmet;
    std::shared_ptr<const WearableItem> Pants;
    std::shared_ptr<const WearableItem> Backpack;

    static void Describe(engine::Schema<NPCEquipment>& schema);
};

}  // namespace greyfen
