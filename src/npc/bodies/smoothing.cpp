/*
 * Makes a body driven elsewhere move smoothly here: StreamPosition carries the coordinates between
 * the copies, SmoothStreamedPosition eases the body towards them each frame, and StreamedFacing
 * derives its direction. The caller keeps the coordinates and the last shown position between
 * frames.
 */
#include "npc/bodies/smoothing.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace greyfen {

bool RoomConnected() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->IsConnected();
}

void SmoothStreamedPosition(engine::SceneObject& body, bool drives, float deltaTime, glm::vec2& lastOnlinePos,
                            float currentX, float currentY) {
    if (!drives) {
        const glm::vec2 target{currentX, currentY};
        if (glm::distance(lastOnlinePos, target) > kSnapDistance) {
            body.SetPosition(target);
        } else {
            // A frame of 0.02 s closes a tenth of the gap; the clamp keeps a frame longer than 0.2
            // s from overshooting.
            const float t = std::clamp(kCatchUp * deltaTime, 0.0f, 1.0f);
            body.SetPosition(lastOnlinePos + (target - lastOnlinePos) * t);
        }
    }
    lastOnlinePos = body.Position();
}

std::optional<bool> StreamedFacing(glm::vec2 shown, float currentX) {
    if (!std::isfinite(currentX) || std::abs(currentX - shown.x) <= kTurnGap) return std::nullopt;
    return currentX > shown.x;
}

void StreamPosition(engine::NetStream& stream, glm::vec2 position, float& currentX, float& currentY) {
    if (stream.IsWriting()) {
        stream.Send(position.x);
        stream.Send(position.y);
        return;
    }
    float x = currentX, y = currentY;
    // Both values are checked before either is stored, so a bad read leaves the old pair whole.
    if (!stream.Receive(x) || !stream.Receive(y) || !std::isfinite(x) || !std::isfinite(y)) return;
    currentX = x;
    currentY = y;
}

}  // namespace greyfen
