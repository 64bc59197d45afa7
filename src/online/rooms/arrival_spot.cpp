/*
 * Chooses a free place for a newcomer's character near a wanted point. EarlierArrivals gathers the
 * characters to make way for, PlacesKnown tells whether their positions can be relied on yet, and
 * PlacesOf turns them into the list of taken places that ArrivalSpot takes. The search keeps no
 * state, so the same input gives the same spot.
 */
#include "online/rooms/arrival_spot.h"

#include "engine/nav/nav_surface.h"
#include "engine/net/network_transform.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace greyfen {
namespace {

/// One ring of spots round the point: first to either side, then above and below, then the
/// corners. A name label is wider than it is tall, so the sideways steps are the longer.
constexpr std::array<glm::vec2, 8> kRing = {
    {{2.0f, 0}, {-2.0f, 0}, {0, 1.2f}, {0, -1.2f}, {2.0f, 1.2f}, {-2.0f, 1.2f}, {2.0f, -1.2f}, {-2.0f, -1.2f}}};
// With eight steps a ring, at most 24 spots are tried, the farthest 6 units sideways and 3.6 up or
// down.
constexpr int kRings = 3;
/// How far the ground's nearest walkable point may lie from a spot that counts as walkable.
constexpr float kOnGround = 0.05f;

}  // namespace

glm::vec2 ArrivalSpot(glm::vec2 point, std::span<const glm::vec2> taken,
                      const std::function<bool(glm::vec2)>& walkable) {
    // A spot exactly at the clearance is clear, as the comparison is strict.
    const auto clear = [&taken](glm::vec2 spot) {
        return std::none_of(taken.begin(), taken.end(),
                            [spot](glm::vec2 other) { return glm::distance(spot, other) < kArrivalClearance; });
    };
    // The given point is not tested for being walkable, here or in the fallback at the end.
    if (clear(point)) return point;
    for (int ring = 1; ring <= kRings; ++ring)
        for (const glm::vec2 step : kRing) {
            // With the point at (0, 0) and places (0, 0) and (2, 0) taken, the first step fails
            // and (-2, 0) is next; ring 2 would begin at (4, 0).
            const glm::vec2 spot = point + step * static_cast<float>(ring);
            if (clear(spot) && walkable(spot)) return spot;
        }
    return point;
}

glm::vec2 ArrivalSpot(glm::vec2 point, std::span<const glm::vec2> taken) {
    return ArrivalSpot(point, taken, [](glm::vec2 spot) {
        const auto ground = engine::NavSurface::NearestWalkable(spot, kOnGround);
        return ground && glm::distance(*ground, spot) <= kOnGround;
    });
}

// Both sides compare the same numbers, so of players 2 and 5 only 5 lists the other. A player
// whose character does not exist here yet is left out. The pointers are never null and do not own
// the characters.
std::vector<engine::SceneObject*> EarlierArrivals(const engine::RoomService& rooms) {
    std::vector<engine::SceneObject*> characters;
    const engine::NetPlayer* local = rooms.InRoom() ? rooms.LocalPlayer() : nullptr;
    if (!local) return characters;
    const Character* own = PlayerFactory::LocalCharacter();
    for (const engine::NetPlayer* player : rooms.PlayerListOthers()) {
        engine::SceneObject* character = player ? player->tagObject.Get() : nullptr;
        if (character && player->number < local->number && !(own && &own->Owner() == character))
            characters.push_back(character);
    }
    return characters;
}

bool PlacesKnown(std::span<engine::SceneObject* const> characters) {
    return std::all_of(characters.begin(), characters.end(), [](const engine::SceneObject* character) {
        // A character without a network transform has nothing to wait for and counts as known, as
        // does an empty list.
        const auto* transform = character->GetComponent<engine::NetworkTransform>();
        return !transform || transform->HasReceived();
    });
}

std::vector<glm::vec2> PlacesOf(std::span<engine::SceneObject* const> characters) {
    std::vector<glm::vec2> places;
    places.reserve(characters.size());
    for (const engine::SceneObject* character : characters) places.push_back(character->Position());
    return places;
}

}  // namespace greyfen
