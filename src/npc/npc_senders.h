#pragma once

namespace engine {
class NetworkView;
class SceneObject;
struct CallInfo;
}  // namespace engine

namespace greyfen {

/// Whether a call that changes an NPC for everyone comes from who may make it: this client itself, the owner
/// of the NPC's view or the master client. A call that the room kept and replays to a joiner may come from the
/// master who made the NPC and has left since; that counts too. Any other sender is logged and refused.
bool FromOwnerOrMaster(const engine::SceneObject& unit, const engine::NetworkView* view, const engine::CallInfo& info,
                       const char* call);

/// Whether this client plays in a room and leads it.
bool IsMasterHere();

}  // namespace greyfen
