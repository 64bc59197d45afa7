#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
class RoomService;
}  // namespace engine

namespace greyfen::leaving {

/// The key of the current location, or nothing without a location manager or location.
std::optional<std::string> CurrentLocationKey();
/// The scene of the current location (its key without "_"), or nothing.
std::optional<std::string> CurrentSectorScene();
/// Stores a scene name as the current record's CurrentScene; nothing without a record.
void StoreCurrentScene(const std::string& scene);

/// Whether the room service exists and is connected.
bool Connected();
/// Gives every networked object that this client drives as its own, or as the heir of a player who left, to
/// the first of the other players; room objects pass to the next master client by themselves and the other
/// players' objects stay theirs. Answers how many changed hands; nothing when alone or not in a room.
int HandOverControlledObjects();
/// Leaves the room as an inactive player, then disconnects; nothing when not connected.
void LeaveAndDisconnect();

/// Destroys every NPC not spawned locally and every dropped-loot container of the loaded scenes.
void ClearSector(engine::Engine& engine);

}  // namespace greyfen::leaving
