/*
 * Helpers for the ways out of a place: they find the room service and the local character anew on
 * each call and keep no state, so a missing one gives false, null or no action.
 */
#include "world/locations/passage.h"

#include "engine/net/room_service.h"
#include "engine/ui/ui_graphic.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen::travel {

bool Connected() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->IsConnected();
}

void LeaveAndDisconnect() {
    engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->IsConnected()) return;
    // The room is left first, while the connection still stands; a connection outside a room skips
    // this step.
    if (rooms->InRoom()) rooms->LeaveRoom(true);
    rooms->Disconnect();
}

InventorySystemController* InventoryOr(InventorySystemController* handed) {
    if (handed) return handed;
    Character* character = PlayerFactory::LocalCharacter();
    return character ? character->InventorySystemController.Get() : nullptr;
}

void SetAlpha(engine::UiGraphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace greyfen::travel
