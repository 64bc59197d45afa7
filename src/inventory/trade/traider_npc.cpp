#include "inventory/trade/traider_npc.h"

#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "npc/equipment/npc_equipment.h"

namespace greyfen {

void TraiderNPC::OnCreate() {
    // The unit's own creation gives a trader its stat block, keeps it out of the regeneration tick and leaves
    // it switched on; here its goods come into stock.
    if (!npcEquipment) npcEquipment = Owner().GetComponent<NPCEquipment>();
    if (!npcEquipment) return;
    // The stock is part of the scene's dressing: its copies draw from that source.
    engine::Random::Scope dressing(engine::Random::Dressing());
    StartRoutine(GoodsChangeRoutine());
}

engine::Routine TraiderNPC::GoodsChangeRoutine() {
    for (std::size_t i = 0; i < traiderItemPool.size(); ++i) {
        if (i > 0) co_await engine::NextFrame();
        NPCEquipment* stock = npcEquipment.Get();
        if (!stock) co_return;
        if (const auto& good = traiderItemPool[i]) stock->NpcItems.push_back(good->GetCopy());
    }
}

void TraiderNPC::Describe(engine::Schema<TraiderNPC>& schema) {
    schema.Optional("traiderItemPool", &TraiderNPC::traiderItemPool);
    schema.Optional("TraiderHead", &TraiderNPC::TraiderHead);
    schema.Optional("TraiderChest", &TraiderNPC::TraiderChest);
    schema.Optional("TraiderPants", &TraiderNPC::TraiderPants);
    schema.Optional("TraiderBackback", &TraiderNPC::TraiderBackback);
    schema.Optional("TraiderMainWeapon", &TraiderNPC::TraiderMainWeapon);
    schema.Optional("TraiderAdditiveWeapon", &TraiderNPC::TraiderAdditiveWeapon);
    schema.Optional("TraiderNameCode", &TraiderNPC::TraiderNameCode);
}

}  // namespace greyfen
