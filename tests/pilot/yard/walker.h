#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Animator;
class Button;
class Joystick;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace yard {

/// Mirrors a cut-out rig to face left or right; the arms' elbows bend the other way round with it, so that
/// they stay behind the hands.
void FaceRig(engine::SceneObject& body, engine::SceneObject* rig, bool left);

/// Walks the doll by the on-screen stick, each physics step: faster while the run button is held, facing the
/// way it goes, and telling its animator whether it moves.
class YardWalker final : public engine::Component {
public:
    static void Describe(engine::Schema<YardWalker>& schema) {
        schema.Required("stick", &YardWalker::stickPath_);
        schema.Required("runButton", &YardWalker::runButtonPath_);
        schema.Optional("rig", &YardWalker::rig_);
        schema.Optional("walkSpeed", &YardWalker::walkSpeed_);
        schema.Optional("runSpeed", &YardWalker::runSpeed_);
    }

    bool Running() const;
    bool FacingLeft() const { return facingLeft_; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // The stick and the button live on the screen's canvas, another instance of the scene: found by path.
    std::string stickPath_;
    std::string runButtonPath_;
    engine::Ref<engine::SceneObject> rig_;
    float walkSpeed_ = 3;
    float runSpeed_ = 6;

    engine::Ref<engine::Joystick> stick_;
    engine::Ref<engine::Button> runButton_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Animator> animator_;
    bool facingLeft_ = false;
};

}  // namespace yard
