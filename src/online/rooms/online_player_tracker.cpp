/*
 * Looks the creator up by number, because the tag must sit on the room's own player entry; an
 * unknown creator is skipped.
 */
#include "online/rooms/online_player_tracker.h"

#include "engine/net/room_service.h"

namespace greyfen {

void OnlinePlayerTracker::OnNetworkCreated(const engine::NetPlayer& creator) {
    engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms) return;
    if (engine::NetPlayer* player = rooms->FindPlayer(creator.number)) player->tagObject = &Owner();
}

}  // namespace greyfen
