#pragma once

namespace engine {
class NetworkView;
class SceneObject;
struct CallInfo;
}  // namespace engine

namespace greyfen {

/// Whether a call that the master makes for an NPC (or a registry of them), whoever drives it, comes from who
/// may make it: this client itself, or a player who owned the object's view or led the room when sending, as
/// the server marked the call. A call that the room kept and replays to a joiner is judged by the same marks,
/// so it counts from a master who has left since and never from a player who was neither. Any other sender is
/// logged and refused, naming the view that the call came through (`view` when the call does not say).
bool FromOwnerOrMaster(const engine::SceneObject& unit, const engine::NetworkView* view, const engine::CallInfo& info,
                       const char* call);

/// Whether a call that the NPC's driver makes (its dead state, its escape, a creature's leap, a creature's
/// outfit) comes from it: this client while it drives the view, or the player whom the server marked as the
/// view's controller when sending: its owner while the owner was in the room, else the master of that time.
/// A master's call to a view whose owner was present does not count. Any other sender is logged and refused.
bool FromController(const engine::SceneObject& unit, const engine::NetworkView* view, const engine::CallInfo& info,
                    const char* call);

/// Whether a call made in a player's name (a shot, a view vote) may be taken: a player speaks only for
/// itself, and -1 (no player: an NPC's doing) is taken only as FromOwnerOrMaster takes it.
bool SpeaksForItself(const engine::SceneObject& unit, const engine::NetworkView* view, int playerId,
                     const engine::CallInfo& info, const char* call);

/// Whether this client plays in a room and leads it.
bool IsMasterHere();

}  // namespace greyfen
