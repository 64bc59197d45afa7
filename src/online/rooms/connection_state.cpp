/*
 * Keeps two status labels up to date, one for the developer and one for the player. On each Update
 * a component looks up the room service, which may be null, has its static StatusOf build the text
 * and writes that to its label if one is set.
 */
#include "online/rooms/connection_state.h"

#include "core/text/localize.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "engine/ui/ui_text.h"
#include "online/rooms/room_connection.h"

#include <fmt/format.h>

namespace greyfen {

void ConnectionState::Describe(engine::Schema<ConnectionState>& schema) {
    schema.Optional("text", &ConnectionState::text);
}

std::string ConnectionState::StatusOf(const engine::RoomService* rooms) {
    // The empty text clears the label, so no old status stays on it.
    if (!rooms || !rooms->IsConnected()) return {};
    const engine::NetRoom* room = rooms->CurrentRoom();
    return fmt::format("Is connected?: {} \nIn Room: {} \nPing: {}", rooms->IsConnected() ? "True" : "False",
                       room ? room->name : std::string("none"), rooms->Ping());
}

void ConnectionState::Update() {
    if (engine::UiText* label = text.Get()) label->SetText(StatusOf(engine::RoomService::Find()));
}

void OnlineStatus::Describe(engine::Schema<OnlineStatus>& schema) { schema.Optional("text", &OnlineStatus::text); }

// Both limits are inclusive: 120 is good, 121 to 300 slow, 301 poor.
const char* OnlineStatus::QualityOf(int ping) {
    if (ping <= kGoodPing) return "Online.Status.Good";
    return ping <= kSlowPing ? "Online.Status.Slow" : "Online.Status.Poor";
}

std::string OnlineStatus::StatusOf(const engine::RoomService* rooms, bool joining) {
    // A room found here also proves that the service is not null, which the lines after the early
    // return rely on.
    const engine::NetRoom* room = rooms && rooms->InRoom() ? rooms->CurrentRoom() : nullptr;
    if (!room) {
        // Being connected but in no room reads as connecting, and a join under way does so even
        // without a service.
        const bool connecting = joining || (rooms && rooms->IsConnected());
        return L::Localize(connecting ? "Online.Status.Connecting" : "Online.Status.Alone");
    }
    std::string players = std::to_string(rooms->PlayerList().size());
    // A limit of zero or less is not shown: three players read "3/4" with a limit of 4, else "3".
    if (room->options.maxPlayers > 0) players += "/" + std::to_string(room->options.maxPlayers);
    return L::Localize(rooms->IsMasterClient() ? "Online.Status.Leader" : "Online.Status.Member") + " " +
           L::Localize("Online.Status.Players") + " " + players + "\n" + L::Localize(QualityOf(rooms->Ping()));
}

void OnlineStatus::Update() {
    engine::UiText* label = text.Get();
    if (!label) return;
    const RoomConnection* connection = RoomConnection::Instance();
    // Without a room connection no join counts as under way.
    label->SetText(StatusOf(engine::RoomService::Find(), connection && connection->JoinBusy()));
}

}  // namespace greyfen
