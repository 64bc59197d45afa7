#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class NetworkView;
class TwoBoneIk;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class AimObject;
class AimTarget;
class Character;

/// Turns a humanoid's upper body toward its aim point while the legs walk, and faces the whole doll left or
/// right by the side of the aim point.
class HumanAim : public engine::Component {
public:
    /// The character whose move vector tells whether the body walks.
    engine::Ref<Character> _character;
    /// The weapon is raised to aim.
    bool UseAim = true;
    /// The in-move flag follows the move vector (threshold 0.3).
    bool needTrashHold = false;
    /// The parts were returned to rest.
    bool isDefaulted = false;
    /// The last values received from the owner of the body.
    bool isOnlinePlayerInMove = false;
    bool isOnlinePlayerAim = false;
    /// The owner is an NPC, whose flags its own rules set.
    bool IsBot = false;
    /// The parts turned toward the aim point, in order.
    std::vector<engine::Ref<AimObject>> trackedObjects;
    /// Limb solvers whose flip follows the facing.
    std::vector<engine::Ref<engine::TwoBoneIk>> defaultRight;
    std::vector<engine::Ref<engine::TwoBoneIk>> defaultLeft;
    /// The wanted facing and the facing last applied.
    bool isRight = false;
    bool cachedRotation = true;
    engine::Ref<AimTarget> target;
    /// The body walks.
    bool inMove = false;
    /// The aim point minus the own position, refreshed each late frame.
    glm::vec2 dirVector{1, 0};
    /// Aiming is performed; off during a reload.
    bool IsAimEnabled = true;

    /// The move-vector length from which the body counts as walking.
    static constexpr float kMoveThreshold = 0.3f;

    bool CanRotate() const { return _canRotate; }
    /// False returns every part to rest; true lets them turn again.
    void SetCanRotate(bool value);
    void SetToDefault();
    /// Faces right or left: the scale's x sign and the flip of the limb solvers.
    void Flip(bool right);
    static bool IsRightDirection(float x) { return x > 0; }

    /// Remote calls of the body's owner.
    void SyncIsOnlinePlayerInMove(bool value, const engine::CallInfo& info);
    void SyncIsOnlinePlayerUseAim(bool value, const engine::CallInfo& info);

    static void Describe(engine::Schema<HumanAim>& schema);

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    void AimStep();

    bool _canRotate = true;
    engine::Ref<engine::NetworkView> view;
};

}  // namespace greyfen
