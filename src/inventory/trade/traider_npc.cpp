#include "inventory/trade/traider_npc.h"

#include "model/items/weapon.h"
#include "model/items/wearable_item.h"

namespace greyfen {

void TraiderNPC::Describe(engine::Schema<TraiderNPC>& schema) {
    schema.Optional("TraiderHead", &TraiderNPC::TraiderHead);
    schema.Optional("TraiderChest", &TraiderNPC::TraiderChest);
    schema.Optional("TraiderPants", &TraiderNPC::TraiderPants);
    schema.Optional("TraiderBackback", &TraiderNPC::TraiderBackback);
    schema.Optional("TraiderMainWeapon", &TraiderNPC::TraiderMainWeapon);
    schema.Optional("TraiderAdditiveWeapon", &TraiderNPC::TraiderAdditiveWeapon);
}

}  // namespace greyfen
