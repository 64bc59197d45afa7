#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class RoomService;
class UiText;
}  // namespace engine

namespace greyfen {

/// A status line of the connection for the developer: connected, the room, the ping.
class ConnectionState final : public engine::Component {
public:
    static void Describe(engine::Schema<ConnectionState>& schema);

    engine::Ref<engine::UiText> text;

    /// The line for a service (empty when there is none or it is not connected).
    static std::string StatusOf(const engine::RoomService* rooms);

protected:
    void Update() override;
};

}  // namespace greyfen
