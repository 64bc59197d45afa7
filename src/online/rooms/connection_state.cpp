#include "online/rooms/connection_state.h"

#include "engine/net/room_service.h"
#include "engine/ui/ui_text.h"

#include <fmt/format.h>

namespace greyfen {

void ConnectionState::Describe(engine::Schema<ConnectionState>& schema) {
    schema.Optional("text", &ConnectionState::text);
}

std::string ConnectionState::StatusOf(const engine::RoomService* rooms) {
    if (!rooms || !rooms->IsConnected()) return {};
    const engine::NetRoom* room = rooms->CurrentRoom();
    return fmt::format("Is connected?: {} \nIn Room: {} \nPing: {}", rooms->IsConnected() ? "True" : "False",
                       room ? room->name : std::string("none"), rooms->Ping());
}

void ConnectionState::Update() {
    if (engine::UiText* label = text.Get()) label->SetText(StatusOf(engine::RoomService::Find()));
}

}  // namespace greyfen
