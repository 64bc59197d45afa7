#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {

/// Streams its object's position, rotation and facing (the sign of its x scale) from the controlling client.
/// Remote copies face as told at once and move toward the told place at the speed that the updates imply, so
/// that they arrive as the next one is due; one that is further off than `snapDistance` jumps there.
class NetworkTransform final : public Component, public StreamObserver {
public:
    static void Describe(Schema<NetworkTransform>& schema) {
        schema.Optional("snapDistance", &NetworkTransform::snapDistance_);
    }

    void OnStream(NetStream& stream) override;

    /// The last place, rotation and facing told by the controller (on the controller: its own).
    glm::vec2 TargetPosition() const { return targetPosition_; }
    float TargetRotation() const { return targetRotation_; }
    /// Whether a remote copy has been told its controller's state yet: until then it stands where it was made.
    bool HasReceived() const { return received_; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    bool Following() const;

    Ref<NetworkView> view_;
    float snapDistance_ = 3;
    bool received_ = false;
    glm::vec2 targetPosition_{0, 0};
    float targetRotation_ = 0;
    float speed_ = 0;         ///< world units a second
    float turningSpeed_ = 0;  ///< degrees a second
};

}  // namespace engine
