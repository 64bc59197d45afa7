/*
 * Listens to the room service while enabled and passes its joins on to the static event. If no
 * service is found on enable, joins go unheard until the next enable.
 */
#include "online/rooms/on_join_handler.h"

#include "engine/net/room_service.h"

namespace greyfen {

void OnJoinHandler::OnEnable() {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnJoinedRoom.Add(this, &OnJoinHandler::OnJoinedRoom);
}

void OnJoinHandler::OnDisable() {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        rooms->OnJoinedRoom.Remove(this, &OnJoinHandler::OnJoinedRoom);
}

void OnJoinHandler::OnJoinedRoom() {
    if (!OnJoinedRoomEvent.Empty()) OnJoinedRoomEvent.Raise();
}

}  // namespace greyfen
