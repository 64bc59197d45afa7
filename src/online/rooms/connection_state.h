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

/// A status line of the connection for the developer: connected, the room, the ping. It stands among the
/// developer tools; players read OnlineStatus.
class ConnectionState final : public engine::Component {
public:
    static void Describe(engine::Schema<ConnectionState>& schema);

    engine::Ref<engine::UiText> text;

    /// The line for a service (empty when there is none or it is not connected).
    static std::string StatusOf(const engine::RoomService* rooms);

protected:
    void Update() override;
};

/// The player's line about playing together, under the online tab's buttons: alone, connecting, or in a group
/// (whether this player leads it, how many are in it, and how good the connection is), in the player's
/// language.
class OnlineStatus final : public engine::Component {
public:
    static void Describe(engine::Schema<OnlineStatus>& schema);

    engine::Ref<engine::UiText> text;

    /// Round trips up to this many milliseconds read as a good connection, up to kSlowPing as a slow one.
    static constexpr int kGoodPing = 120;
    static constexpr int kSlowPing = 300;

    /// The text key that tells how good a connection of that round trip (in milliseconds) is.
    static const char* QualityOf(int ping);
    /// The line for a service; `joining` tells that a join or the creation of a room is under way.
    static std::string StatusOf(const engine::RoomService* rooms, bool joining);

protected:
    void Update() override;
};

}  // namespace greyfen
