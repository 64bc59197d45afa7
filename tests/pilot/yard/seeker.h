#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Animator;
class NavAgent;
class SceneObject;
}  // namespace engine

namespace yard {

/// Sends its object's navigation agent to a goal, aiming again every physics step, and walks its rig while
/// the agent moves.
class YardSeeker final : public engine::Component {
public:
    static void Describe(engine::Schema<YardSeeker>& schema) {
        schema.Required("goal", &YardSeeker::goalPath_);
        schema.Optional("rig", &YardSeeker::rig_);
    }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    std::string goalPath_;  ///< in the scene: the goal is an instance of its own
    engine::Ref<engine::SceneObject> rig_;

    engine::Ref<engine::SceneObject> goal_;
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<engine::Animator> animator_;
    bool facingLeft_ = false;
};

}  // namespace yard
