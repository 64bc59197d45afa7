/*
 * Refreshes one flag per frame; a missing room service counts as not connected.
 */
#include "player/effects/auto_injecter_controller.h"

#include "engine/net/room_service.h"

namespace greyfen {

void AutoInjecterController::Update() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    UseAutoInjecter = rooms && rooms->IsConnected();
}

}  // namespace greyfen
