#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

class Item;
class NPCEquipment;
class Weapon;
class WearableItem;

/// A trader: a unit that buys and sells (its unit carries this component). It wears a fixed outfit, every
/// piece optional, which its doll draws, and offers copies of its pool of goods, which deals never reduce.
class TraiderNPC : public engine::Component {
public:
    /// The goods (templates), in the order the trade window shows them.
    std::vector<std::shared_ptr<const Item>> traiderItemPool;
    /// The equipment whose stock the goods fill.
    engine::Ref<::greyfen::NPCEquipment> npcEquipment;
    std::shared_ptr<const WearableItem> TraiderHead;
    std::shared_ptr<const WearableItem> TraiderChest;
    std::shared_ptr<const WearableItem> TraiderPants;
    std::shared_ptr<const WearableItem> TraiderBackback;
    std::shared_ptr<const Weapon> TraiderMainWeapon;
    std::shared_ptr<const Weapon> TraiderAdditiveWeapon;
    /// The text key of the trader's name.
    std::string TraiderNameCode;

    /// Appends a copy of each good to the stock, one a frame, the first at once.
    engine::Routine GoodsChangeRoutine();

    static void Describe(engine::Schema<TraiderNPC>& schema);

protected:
    void OnCreate() override;
};

}  // namespace greyfen
