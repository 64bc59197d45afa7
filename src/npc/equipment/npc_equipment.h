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
    std::shared_ptr<WearableItem> Chest;
    std::shared_ptr<WearableItem> Helmet;
    std::shared_ptr<WearableItem> Pants;
    std::shared_ptr<WearableItem> Backpack;

    static void Describe(engine::Schema<NPCEquipment>& schema) {
        schema.Optional("IsNotRandom", &NPCEquipment::IsNotRandom);
    }
};

}  // namespace greyfen
