#include "npc/npc_senders.h"

#include "engine/net/call_senders.h"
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
    // The server marks each call with what its sender was when it sent it, and a call that the room kept
    // keeps that mark: a replay counts from a master of that time, also one who has left or handed the lead
    // on since, and never from someone who was neither when sending.
    if (info.fromMaster || info.fromOwner) return true;
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (const engine::NetPlayer* local = rooms ? rooms->LocalPlayer() : nullptr; local && local->number == info.sender)
        return true;
    if (info.view) view = info.view;
    engine::Log::Warning("[NPC] {} on {} (view {}) from player {}, who neither owned it nor led the room: ignored",
                         call, unit.Name(), view ? view->ViewId() : 0, info.sender);
    return false;
}

bool FromController(const engine::SceneObject& unit, const engine::NetworkView* view, const engine::CallInfo& info,
                    const char* call) {
    // A call made here is marked with whether this client drove the view then, as the server marks a peer's.
    if (engine::SentByController(info)) return true;
    if (info.view) view = info.view;
    engine::Log::Warning("[NPC] {} on {} (view {}) from player {}, who did not drive it: ignored", call, unit.Name(),
                         view ? view->ViewId() : 0, info.sender);
    return false;
}

bool SpeaksForItself(const engine::SceneObject& unit, const engine::NetworkView* view, int playerId,
                     const engine::CallInfo& info, const char* call) {
    if (playerId == -1) return FromOwnerOrMaster(unit, view, info, call);
    if (info.sender == 0 || info.sender == playerId) return true;
    engine::Log::Warning("[NPC] {} on {} from player {} in the name of player {}: ignored", call, unit.Name(),
                         info.sender, playerId);
    return false;
}

bool IsMasterHere() {
    const engine::RoomService* rooms = engine::RoomService::Joined();
    return rooms && rooms->IsMasterClient();
}

}  // namespace greyfen
