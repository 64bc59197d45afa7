/*
 * Decides at each enabling whether the cover shows, counting a missing room service as offline;
 * entering or leaving a room changes nothing until then.
 */
#include "inventory/shop/prem_shop_block_panel.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void PremShopBlockPanel::Describe(engine::Schema<PremShopBlockPanel>& schema) {
    schema.Optional("child", &PremShopBlockPanel::child);
}

void PremShopBlockPanel::OnEnable() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (child) child->SetActive(rooms && rooms->InRoom());
}

}  // namespace greyfen
