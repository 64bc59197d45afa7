#pragma once
// Where a player who comes into a room stands: at the place it is given when that is free, else beside those
// already there, so that no two characters (and their name labels) stand on one spot.
#include <glm/vec2.hpp>

#include <functional>
#include <span>
#include <vector>

namespace engine {
class RoomService;
class SceneObject;
}  // namespace engine

namespace greyfen {

/// How near another character a spot still counts as taken.
inline constexpr float kArrivalClearance = 1.0f;

/// The point when nobody stands within the clearance of it; else the first spot round it, nearest rings first
/// (beside before above and below, so that the name labels stay apart), that is walkable and clear of everyone
/// there; the point itself when no spot near is.
glm::vec2 ArrivalSpot(glm::vec2 point, std::span<const glm::vec2> taken,
                      const std::function<bool(glm::vec2)>& walkable);

/// The same on the walkable ground of the loaded scenes.
glm::vec2 ArrivalSpot(glm::vec2 point, std::span<const glm::vec2> taken);

/// The characters that this client has of the players who entered the room before the local one: a newcomer
/// steps aside for them, never they for it, so that two who arrive at once do not both step to one spot.
std::vector<engine::SceneObject*> EarlierArrivals(const engine::RoomService& rooms);
/// Whether each of them stands where its owner last said (a copy stands where it was made until then).
bool PlacesKnown(std::span<engine::SceneObject* const> characters);
std::vector<glm::vec2> PlacesOf(std::span<engine::SceneObject* const> characters);

}  // namespace greyfen
