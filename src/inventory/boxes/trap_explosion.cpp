/*
 * Starting the component starts a routine that waits out lifetime and then removes the owning
 * object, directly or through the room.
 */
#include "inventory/boxes/trap_explosion.h"

#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void TrapExplosion::Start() { StartRoutine(RemoveLater()); }

engine::Routine TrapExplosion::RemoveLater() {
    co_await engine::Seconds(lifetime);
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* view = Owner().GetComponent<engine::NetworkView>();
    if (rooms && rooms->InRoom() && view) {
        // Other clients end here without touching their copy.
        if (view->IsMine()) rooms->Destroy(*view);
        co_return;
    }
    Owner().Destroy();
}

}  // namespace greyfen
