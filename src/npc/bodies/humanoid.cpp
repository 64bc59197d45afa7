#include "npc/bodies/humanoid.h"

#include "inventory/trade/trade_panel.h"
#include "npc/equipment/npc_equipment.h"

namespace greyfen {

void Humanoid::Describe(engine::Schema<Humanoid>& schema) {
    schema.Inherit<NPC>();
    schema.Optional("NPCEquipment", &Humanoid::NPCEquipment);
    schema.Optional("tradePanel", &Humanoid::tradePanel);
}

}  // namespace greyfen
