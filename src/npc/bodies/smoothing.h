#pragma once

#include "engine/net/network_view.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The streamed position of an NPC's body as the copies that do not drive it show it: each frame they close
/// five times the frame time of the gap to the last streamed position (`currentX`, `currentY`) from where they
/// showed it last (`lastOnlinePos`), and take a jump of more than this at once (a respawn, a teleport).
inline constexpr float kSnapDistance = 20;
inline constexpr float kCatchUp = 5;

/// One frame: a copy that does not drive the body moves it; every copy records where it is.
void SmoothStreamedPosition(engine::SceneObject& body, bool drives, float deltaTime, glm::vec2& lastOnlinePos,
                            float currentX, float currentY);
/// The facing that a copy which does not drive the body shows: towards the streamed x while the gap to it is
/// wider than `kTurnGap` (true: right), none while it is narrower, so that a body standing still keeps its facing.
std::optional<bool> StreamedFacing(glm::vec2 shown, float currentX);
inline constexpr float kTurnGap = 0.05f;
/// The owner writes x and y of the body; a reader stores them (values that are no numbers are dropped).
void StreamPosition(engine::NetStream& stream, glm::vec2 position, float& currentX, float& currentY);

/// Whether this client is in touch with the room server.
bool RoomConnected();

}  // namespace greyfen
