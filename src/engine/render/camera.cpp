/*
 * Converts between world units and view pixels, chooses the main camera and advances a camera's
 * motion. Step() follows the target, then confines the object's position, then works out the
 * shake. The shake is kept apart in shakeOffset_ and added in ViewCenter(), so it does not build
 * up in the object's position or disturb the next follow, and it is not confined. Everything built
 * on ViewCenter(), such as the view rectangle and both screen conversions, moves with it.
 */
#include "engine/render/camera.h"

#include "engine/physics/polygon.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

// Projects the point onto each edge, clamps to the edge's ends and keeps the nearest result,
// comparing squared distances. A zero-length edge uses its start point instead of dividing by
// zero. The polygon must not be empty, since its first point is read at once.
glm::vec2 ClosestOnEdges(const std::vector<glm::vec2>& polygon, glm::vec2 point) {
    glm::vec2 best = polygon.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[j], edge = polygon[i] - polygon[j];
        const float length = glm::dot(edge, edge);
        const float t = length > 0 ? std::clamp(glm::dot(point - a, edge) / length, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 candidate = a + edge * t;
        const float distance = glm::dot(candidate - point, candidate - point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

/// Keeps the middle of a view inside [low + half, high - half] on one axis, or centred when it is wider.
float ClampAxis(float value, float low, float high, float half) {
    // With low 0 and high 10, a half of 6 returns the middle, 5, while a half of 2 turns 9 into 8.
    // Returning early also keeps the lower bound of std::clamp from passing the upper one, which
    // would be undefined.
    if (high - low <= 2 * half) return (low + high) / 2;
    return std::clamp(value, low + half, high - half);
}

}  // namespace

void Camera::Follow(Ref<SceneObject> target, float smoothing, glm::vec2 offset) {
    follow_ = target;
    followSmoothing_ = smoothing;
    followOffset_ = offset;
}

bool Camera::SeesLayer(int layer) const {
    return cullingLayers_.empty() ||
           std::find(cullingLayers_.begin(), cullingLayers_.end(), layer) != cullingLayers_.end();
}

glm::vec2 Camera::ViewSize() const {
    if (target_) return {target_->Width(), target_->Height()};
    return screenSize_;
}

glm::vec2 Camera::ViewCenter() const { return Owner().Position() + shakeOffset_; }

WorldRect Camera::ViewRect() const {
    const glm::vec2 size = ViewSize();
    // A 1920 by 1080 view of size 10 has a half extent of about 17.8 by 10. The max avoids
    // dividing by zero when the height is 0.
    const glm::vec2 half{orthographicSize_ * size.x / std::max(1.0f, size.y), orthographicSize_};
    const glm::vec2 center = ViewCenter();
    return {center - half, center + half};
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world) const {
    const glm::vec2 size = ViewSize();
    const glm::vec2 center = ViewCenter();
    const float scale = PixelsPerUnit();
    // The y axis flips here. With 1080 pixels for 20 units the scale is 54, so a point one unit
    // above the centre lands at y = 540 - 54 = 486.
    return {(world.x - center.x) * scale + size.x / 2, (center.y - world.y) * scale + size.y / 2};
}

glm::vec2 Camera::WorldToViewport(glm::vec2 world) const {
    const WorldRect view = ViewRect();
    const glm::vec2 size = view.max - view.min;
    if (size.x <= 0 || size.y <= 0) return {0, 0};
    return (world - view.min) / size;
}

void Camera::OnEnable() {
    if (RenderSystem* render = Engine::Exists() ? Engine::Current().GetSystem<RenderSystem>() : nullptr)
        render->CameraShown(*this);
}

void Camera::OnDisable() {
    if (RenderSystem* render = Engine::Exists() ? Engine::Current().GetSystem<RenderSystem>() : nullptr)
        render->CameraHidden(*this);
}

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    const SceneManager& scenes = Engine::Current().Scenes();
    std::vector<Camera*> shown;
    // With a render system its register of shown cameras is used; without one every scene is
    // searched.
    if (const RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) {
        shown = render->ShownCameras();
    } else {
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            for (Camera* camera : scenes.SceneAt(i).FindComponents<Camera>()) shown.push_back(camera);
    }
    // Of equal priorities the last in the tree's order: the scenes' order, then their roots' and children's.
    const auto place = [&scenes](const Camera& camera) {
        std::vector<std::size_t> at;
        const SceneObject* object = &camera.Owner();
        // Collects sibling indices from the camera's object up to its root, then the scene's
        // index, and reverses them. The lists then compare in tree order, a parent before its
        // children: {0, 2} < {0, 2, 1} < {0, 3}.
        for (; object; object = object->Parent()) at.push_back(object->SiblingIndex());
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            if (&scenes.SceneAt(i) == &camera.Owner().GetScene()) at.push_back(i);
        std::reverse(at.begin(), at.end());
        return at;
    };
    Camera* main = nullptr;
    for (Camera* camera : shown) {
        if (!camera->ActiveAndEnabled() || camera->TargetTexture() || camera->Owner().GetScene().Unloading()) continue;
        // Cameras on the same object have equal places, and >= lets the later one in the list win.
        if (!main || camera->Priority() > main->Priority() ||
            (camera->Priority() == main->Priority() && (camera == main || place(*camera) >= place(*main))))
            main = camera;
    }
    return main;
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen) const {
    const glm::vec2 size = ViewSize();
    const glm::vec2 center = ViewCenter();
    const float scale = PixelsPerUnit();
    return {center.x + (screen.x - size.x / 2) / scale, center.y - (screen.y - size.y / 2) / scale};
}

void Camera::Step(float deltaTime) {
    if (SceneObject* target = follow_.Get()) {
        const glm::vec2 goal = target->Position() + followOffset_;
        const glm::vec2 position = Owner().Position();
        // The exponential makes the approach to a resting target independent of the step length:
        // after followSmoothing_ seconds about 37% of the gap is left, however many steps that
        // took. Zero or less snaps, which also avoids the division by zero.
        if (followSmoothing_ <= 0)
            Owner().SetPosition(goal);
        else
            Owner().SetPosition(position + (goal - position) * (1 - std::exp(-deltaTime / followSmoothing_)));
    }
    Confine();
    if (shakeStrength_ > 0) {
        shakeStrength_ *= std::exp(-shakeDecay_ * deltaTime);
        // Exponential decay only creeps towards zero, so a tiny remainder is cut off to end the
        // shake.
        if (shakeStrength_ < 1e-3f) shakeStrength_ = 0;
    }
    // Tested again because the decay above may just have ended the shake; the offset must then
    // return to zero. Otherwise it points in a random direction with the full current strength as
    // its length.
    if (shakeStrength_ > 0) {
        const float angle = Random::Shared().Range(0.0f, 6.2831853f);
        shakeOffset_ = glm::vec2(std::cos(angle), std::sin(angle)) * shakeStrength_;
    } else {
        shakeOffset_ = {0, 0};
    }
}

void Camera::Confine() {
    // Fewer than two points span no area, so the camera stays free.
    if (confiner_.size() < 2) return;
    glm::vec2 low = confiner_.front(), high = confiner_.front();
    for (const glm::vec2 point : confiner_) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const glm::vec2 size = ViewSize();
    const glm::vec2 half{orthographicSize_ * size.x / std::max(1.0f, size.y), orthographicSize_};
    glm::vec2 center = Owner().Position();
    // Clamping to the bounding box is the whole job for two points, and gives the polygon search
    // its starting point.
    center = {ClampAxis(center.x, low.x, high.x, half.x), ClampAxis(center.y, low.y, high.y, half.y)};
    if (confiner_.size() >= 3) {
        // A polygon: push the view back until its corners lie inside. The shortest single push that puts all
        // four inside wins; otherwise the pushes combine and the next round goes on from there.
        const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // The corners are tested slightly inwards, so a view pushed exactly onto an edge still
        // counts as fitting despite rounding.
        const auto fits = [&](glm::vec2 middle) {
            for (const glm::vec2 sign : signs)
                if (!PolygonContains(confiner_, middle + sign * (half - glm::vec2(1e-3f)))) return false;
            return true;
        };
        // The number of rounds is limited because a view may have no fitting place in the polygon;
        // the last centre reached is then used.
        for (int round = 0; round < 8 && !fits(center); ++round) {
            glm::vec2 combined{0, 0};
            std::optional<glm::vec2> best;
            for (const glm::vec2 sign : signs) {
                const glm::vec2 corner = center + sign * half;
                if (PolygonContains(confiner_, corner)) continue;
                const glm::vec2 move = ClosestOnEdges(confiner_, corner) - corner;
                // Keeps the larger push on each axis with its sign: (2, 0) and (0, -1) combine
                // into (2, -1).
                if (std::abs(move.x) > std::abs(combined.x)) combined.x = move.x;
                if (std::abs(move.y) > std::abs(combined.y)) combined.y = move.y;
                if (fits(center + move) && (!best || glm::length(move) < glm::length(*best))) best = move;
            }
            if (best) {
                center += *best;
                break;
            }
            // No push means the next round would start from the same centre and find the same
            // result.
            if (combined == glm::vec2{0, 0}) break;
            center += combined;
        }
        // The pushes may have carried the centre out of the range allowed by the bounding box.
        center = {ClampAxis(center.x, low.x, high.x, half.x), ClampAxis(center.y, low.y, high.y, half.y)};
    }
    Owner().SetPosition(center);
}

}  // namespace engine
