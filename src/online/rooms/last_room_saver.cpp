/*
 * Keeps the first live instance and destroys a newcomer's object; only an object without a parent
 * is asked to survive scene loads.
 */
#include "online/rooms/last_room_saver.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

void LastRoomSaver::OnCreate() {
    if (LastRoomSaver* live = instance_.Get(); live && live != this && !live->Destroying()) {
        Owner().Destroy();
        return;
    }
    instance_ = this;
    if (!Owner().Parent()) Owner().KeepAcrossLoads();
}

void LastRoomSaver::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace greyfen
