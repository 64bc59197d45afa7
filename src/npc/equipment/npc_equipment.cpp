#include "npc/equipment/npc_equipment.h"

#include "model/items/wearable_item.h"

namespace greyfen {

void NPCEquipment::Describe(engine::Schema<NPCEquipment>& schema) {
    schema.Optional("IsNotRandom", &NPCEquipment::IsNotRandom);
    schema.Optional("Chest", &NPCEquipment::Chest);
    schema.Optional("Helmet", &NPCEquipment::Helmet);
    schema.Optional("Pants", &NPCEquipment::Pants);
    schema.Optional("Backpack", &NPCEquipment::Backpack);
}

}  // namespace greyfen
