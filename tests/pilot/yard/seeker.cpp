/*
 * Each physics step aims the agent at the goal's present position, then reads the agent's velocity
 * to drive the animator and the facing. The goal and the parts are looked up once, in the start;
 * without an agent or a goal the step does nothing, while the animator may be absent.
 */
#include "pilot/yard/seeker.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "pilot/yard/walker.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace yard {

namespace {
// Slower than this (units a second) the agent stands.
constexpr float kStandingSpeed = 0.1f;
}  // namespace

void YardSeeker::Start() {
    goal_ = Owner().GetScene().Find(goalPath_);
    agent_ = Owner().GetComponent<engine::NavAgent>();
    animator_ = Owner().GetComponent<engine::Animator>();
}

void YardSeeker::FixedUpdate() {
    if (!agent_ || !goal_) return;
    agent_->SetDestination(goal_->Position());
    const glm::vec2 velocity = agent_->Velocity();
    const bool moving = glm::length(velocity) > kStandingSpeed;
    if (animator_) animator_->SetBool("isMove", moving);
    // Sideways speed has its own test: at velocity (-0.05, 2) the agent moves, yet keeps its
    // facing, so a nearly vertical path does not make the rig flicker between sides.
    if (moving && std::abs(velocity.x) > kStandingSpeed && (velocity.x < 0) != facingLeft_) {
        facingLeft_ = velocity.x < 0;
        FaceRig(Owner(), rig_.Get(), facingLeft_);
    }
}

}  // namespace yard
