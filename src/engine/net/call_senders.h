#pragma once

#include "engine/net/remote_call.h"

namespace engine {

/// Whether a call comes from the owner of the view it came through: made here offline, or sent by a player
/// whom the server marked as the view's owner when the call was sent. A call that the room kept and replays
/// to a joiner keeps that mark, so it counts from an owner who has left or handed the view on since, and
/// never from a player who did not own the view when sending, whoever owns it now.
inline bool SentByOwner(const CallInfo& info) { return info.sender == 0 || info.fromOwner; }

/// The same, or sent by the room's master client of that time: who may drive a view whose owner is away
/// (a room object, or a player's object after they left).
inline bool SentByOwnerOrMaster(const CallInfo& info) { return SentByOwner(info) || info.fromMaster; }

}  // namespace engine
