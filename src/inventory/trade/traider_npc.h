#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

class Weapon;
class WearableItem;

/// A trader: a unit that buys and sells (its unit carries this component). It wears a fixed outfit, every
/// piece optional, which its doll draws.
class TraiderNPC : public engine::Component {
public:
    std::shared_ptr<const WearableItem> TraiderHead;
    std::shared_ptr<const WearableItem> TraiderChest;
    std::shared_ptr<const WearableItem> TraiderPants;
    std::shared_ptr<const WearableItem> TraiderBackback;
    std::shared_ptr<const Weapon> TraiderMainWeapon;
    std::shared_ptr<const Weapon> TraiderAdditiveWeapon;

    static void Describe(engine::Schema<TraiderNPC>& schema);
};

}  // namespace greyfen
