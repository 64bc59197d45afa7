/*
 * Sends position, rotation and facing from the controller, and moves remote copies toward the last
 * state received. OnStream stores the target and derives a linear and a turning speed from the
 * gap; Update then spends those speeds frame by frame. The first state, or one too far away, is
 * applied at once with both speeds at zero.
 */
#include "engine/net/network_transform.h"

#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

/// From one angle to another the short way round, in degrees: -180 to 180.
float AngleBetween(float from, float to) {
    // From 350 to 10 the remainder is -340, which the last correction turns into 20, so the object
    // turns 20 degrees forward and not 340 back.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

/// The time between two updates of a view's state.
float UpdateInterval() {
    // Without a service, or with a rate of zero or less, the interval is 0.1 seconds, so the
    // divisions by it stay defined.
    const RoomService* service = RoomService::Find();
    const int rate = service ? service->SerializationRate() : 10;
    return rate > 0 ? 1.0f / static_cast<float>(rate) : 0.1f;
}

}  // namespace

void NetworkTransform::OnCreate() {
    view_ = Owner().GetComponentInParent<NetworkView>();
    targetPosition_ = Owner().Position();
    targetRotation_ = Owner().Rotation();
}

// An object without a view follows nobody, so Update leaves it alone.
bool NetworkTransform::Following() const { return view_ && !view_->IsMine(); }

void NetworkTransform::OnStream(NetStream& stream) {
    SceneObject& object = Owner();
    if (stream.IsWriting()) {
        targetPosition_ = object.Position();
        targetRotation_ = object.Rotation();
        stream.Send(targetPosition_);
        stream.Send(targetRotation_);
        stream.Send(object.LocalScale().x < 0 ? -1 : 1);
        return;
    }
    glm::vec2 position{};
    float rotation = 0;
    int facing = 1;
    // The order matches the sends above. Nothing is changed until all three values have arrived
    // and the floats are finite, as a NaN would otherwise spread into the transform.
    if (!stream.Receive(position) || !stream.Receive(rotation) || !stream.Receive(facing)) return;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation)) return;

    glm::vec2 scale = object.LocalScale();
    // Only the sign of x changes; the local size is kept, so -2 becomes 2.
    if ((facing < 0) != (scale.x < 0)) object.SetLocalScale({-scale.x, scale.y});

    const glm::vec2 here = object.Position();
    const float distance = glm::length(position - here);
    targetPosition_ = position;
    targetRotation_ = rotation;
    if (!received_ || distance > snapDistance_) {
        object.SetPosition(position);
        object.SetRotation(rotation);
        speed_ = turningSpeed_ = 0;
    } else {
        const float interval = UpdateInterval();
        // At 10 updates a second, a gap of 0.5 units gives 0.5 / 0.1 = 5 units a second.
        speed_ = distance / interval;
        turningSpeed_ = std::abs(AngleBetween(object.Rotation(), rotation)) / interval;
    }
    received_ = true;
}

void NetworkTransform::Update() {
    if (!received_ || !Following()) return;
    SceneObject& object = Owner();
    const float delta = Engine::Current().GetTime().deltaTime;

    const glm::vec2 here = object.Position();
    const glm::vec2 toTarget = targetPosition_ - here;
    const float distance = glm::length(toTarget);
    const float step = speed_ * delta;
    // A step that would reach or pass the target lands exactly on it, which prevents overshoot.
    // The check for zero distance guards the division.
    if (distance > 0) object.SetPosition(step >= distance ? targetPosition_ : here + toTarget * (step / distance));

    const float turn = AngleBetween(object.Rotation(), targetRotation_);
    const float turnStep = turningSpeed_ * delta;
    if (turn != 0)
        object.SetRotation(std::abs(turn) <= turnStep ? targetRotation_
                                                      : object.Rotation() + (turn > 0 ? turnStep : -turnStep));
}

}  // namespace engine
