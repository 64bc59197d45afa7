#include "npc/npc_senders.h"

#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

namespace greyfen {

bool FromOwnerOrMaster(const engine::SceneObject& unit, const engine::NetworkView* view, const engine::CallInfo& info,
                       const char* call) {
    if (info.sender == 0) return true;
    engine::RoomService* rooms = engine::RoomService::Find();
    const engine::NetRoom* room = rooms ? rooms->CurrentRoom() : nullptr;
    if (info.view) view = info.view;
    if (room && info.sender == room->masterNumber) return true;
    if (view && (info.sender == view->OwnerNumber() || info.sender == view->ControllerNumber())) return true;
    if (const engine::NetPlayer* local = rooms ? rooms->LocalPlayer() : nullptr; local && local->number == info.sender)
        return true;
    // A buffered call replayed to a joiner from a player who has left since counts only when that player made
    // the NPC for the room: the master of that time. Anyone else could leave forged calls behind.
    if (info.replay && view && view->IsRoomObject() && info.sender == view->CreatorNumber()) {
        const engine::NetPlayer* sender = rooms ? rooms->FindPlayer(info.sender) : nullptr;
        if (!sender || sender->inactive) return true;
    }
    engine::Log::Warning("[NPC] {} on {} from player {}, who neither owns it nor leads the room: ignored", call,
                         unit.Name(), info.sender);
    return false;
}

bool IsMasterHere() {
    const engine::RoomService* rooms = engine::RoomService::Joined();
    return rooms && rooms->IsMasterClient();
}

}  // namespace greyfen
