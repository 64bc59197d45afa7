#pragma once

#include "engine/net/remote_call.h"

namespace engine {

/// Whether a call comes from the owner of the view it came through: made here offline, or sent by a player
/// whom the server marked as the view's owner when the call was sent. A call that the room kept and replays
/// to a joiner keeps that mark, so it counts from an owner who has left or handed the view on since, and
/// never from a player who did not own the view when sending, whoever owns it now.
inline bool SentByOwner(const CallInfo& info) { return info.sender == 0 || info.fromOwner; }

/// Whether the call comes from whoever drove the view when it was sent: its owner while the owner was in the
/// room, else the room's master client of that time (a room object, or a player's object after they left).
/// Made here offline counts too; a replay keeps its mark, as above. A master's call to a view whose owner
/// was present does not count.
inline bool SentByController(const CallInfo& info) { return info.sender == 0 || info.fromController; }

}  // namespace engine
