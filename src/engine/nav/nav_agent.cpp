/*
 * Steers an object along a path corridor over a baked surface. SetDestination() stores the target
 * and searches a way; FixedUpdate() then syncs the corridor with the object's position, measures
 * the next corners, picks a desired velocity and hands the smoothed one to Apply(). The corridor
 * is usable only after Surface() has returned non-null, and placed_ records that Warp() has put
 * the object on that surface.
 */
#include "engine/nav/nav_agent.h"

#include "engine/nav/nav_register.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kCornersAhead = 3;
constexpr float kArrivalTolerance = 0.05f;

/// How far the target may wander from where the way was searched before it is searched again.
float ResearchDistance(float radius) { return std::max(1.0f, 2 * radius); }

// A remainder no longer than the step lands exactly on the goal, so the velocity cannot swing past
// it.
glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float step) {
    const glm::vec2 delta = to - from;
    const float length = glm::length(delta);
    return length <= step || length == 0 ? to : from + delta / length * step;
}

}  // namespace

NavAgent::NavAgent() = default;

NavAgent::~NavAgent() = default;

NavSurface* NavAgent::Surface() {
    if (NavSurface* surface = surface_.Get(); surface && surface->Baked()) return surface;
    // A lost surface takes its corridor with it, and clearing placed_ makes the next step warp
    // onto whichever surface is found.
    surface_.Reset();
    corridor_.reset();
    placed_ = false;
    NavRegister<NavSurface>::ForEachFound([&](NavSurface& surface) {
        if (!surface.Baked()) return false;
        surface_ = &surface;
        corridor_ = surface.MakeCorridor();
        return true;
    });
    return surface_.Get();
}

void NavAgent::OnEnable() {
    // The kept destination is searched again by the Warp() that this forces in the next fixed
    // step.
    placed_ = false;
    velocity_ = {0, 0};
}

void NavAgent::OnDisable() {
    velocity_ = {0, 0};
    if (auto* body = Owner().GetComponent<Rigidbody>(); body && body->Type() != BodyType::static_)
        body->SetVelocity({0, 0});
}

bool NavAgent::Warp(glm::vec2 position) {
    NavSurface* surface = Surface();
    if (!surface) return false;
    surface->Refresh();
    const auto ground = surface->SamplePosition(position, surface->SnapDistance());
    if (!ground) return false;
    Owner().SetPosition(*ground);
    corridor_->Reset(*ground);
    placed_ = true;
    // The reset corridor starts from the new point, so the way to a kept destination has to be
    // planned again.
    if (destination_) Search(*destination_);
    return true;
}

bool NavAgent::Search(glm::vec2 target) {
    ++searches_;
    // Stays at the last planned target while small re-aims go by. With radius 0.5 the limit is 1
    // unit, so a target drifting 0.4 per call is searched again on the third call, at 1.2.
    searchedTarget_ = target;
    arrived_ = false;
    return corridor_->Plan(target);
}

bool NavAgent::SetDestination(glm::vec2 target) {
    // Stored before any early return, so that a later FixedUpdate() can still set out once a
    // surface or ground is found.
    destination_ = target;
    NavSurface* surface = Surface();
    if (!surface) return false;
    surface->Refresh();
    if (!placed_ && !Warp(Owner().Position())) return false;
    if (corridor_->HasPath() && corridor_->Valid() &&
        glm::distance(target, searchedTarget_) <= ResearchDistance(radius_)) {
        if (corridor_->MoveTarget(target)) {
            if (glm::distance(corridor_->Target(), corridor_->Position()) > StoppingDistance()) arrived_ = false;
            return true;
        }
    }
    return Search(target);
}

void NavAgent::Stop() {
    destination_.reset();
    arrived_ = false;
    velocity_ = {0, 0};
    if (corridor_) corridor_->Reset(Owner().Position());
    if (auto* body = Owner().GetComponent<Rigidbody>(); body && body->Type() != BodyType::static_)
        body->SetVelocity({0, 0});
}

bool NavAgent::HasPath() const { return destination_ && corridor_ && corridor_->HasPath(); }

bool NavAgent::PathComplete() const { return HasPath() && corridor_->Complete(); }

float NavAgent::RemainingDistance() const { return HasPath() ? corridor_->RemainingDistance() : 0.0f; }

void NavAgent::FixedUpdate() {
    NavSurface* surface = Surface();
    if (!surface) return;
    surface->Refresh();
    if (!placed_ && !Warp(Owner().Position())) return;
    if (!corridor_->Valid()) {
        // The ground was baked again (an obstacle switched) or the agent left it.
        corridor_->Reset(Owner().Position());
        if (destination_) Search(*destination_);
    }
    // Physics may have moved the object since the last step, so the corridor follows its real
    // position first.
    const glm::vec2 onGround = corridor_->MovePosition(Owner().Position());

    glm::vec2 desired{0, 0};
    if (HasPath()) {
        glm::vec2 corners[kCornersAhead];
        const int count = corridor_->Corners(corners, kCornersAhead);
        float toEnd = 0;
        glm::vec2 from = onGround;
        for (int i = 0; i < count; ++i) {
            toEnd += glm::distance(from, corners[i]);
            from = corners[i];
        }
        if (count > 0) corridor_->Straighten(corners[count - 1], 30 * radius_);
        // Fewer corners than asked for means that the list already reaches the end of the way, so
        // toEnd is the full distance left.
        const bool endInSight = count < kCornersAhead || glm::distance(from, corridor_->Target()) < kArrivalTolerance;
        arrived_ = count == 0 || (endInSight && toEnd <= std::max(stoppingDistance_, kArrivalTolerance));
        if (!arrived_) {
            const glm::vec2 heading = glm::normalize(corners[0] - onGround);
            float speed = speed_;
            if (endInSight) {
                // Brakes so as to stop at the end, and never steps past it.
                const float left = toEnd - stoppingDistance_;
                // The root is the speed from which the acceleration can still stop in time: at 8,
                // with 0.25 left, it is 2. The last term caps a step at the distance left.
                speed = std::min({speed, std::sqrt(2 * acceleration_ * std::max(left, 0.0f)),
                                  std::max(left, 0.0f) / Time::fixedDeltaTime});
            }
            desired = heading * speed;
        }
    }
    velocity_ = MoveTowards(velocity_, desired, acceleration_ * Time::fixedDeltaTime);
    if (arrived_ && desired == glm::vec2(0, 0) && glm::length(velocity_) < acceleration_ * Time::fixedDeltaTime)
        velocity_ = {0, 0};
    Apply(onGround);
}

void NavAgent::Apply(glm::vec2 onGround) {
    // A moving body is driven by velocity alone; without one, or with a static one, the position
    // is set directly and kept on the ground by the corridor.
    if (auto* body = Owner().GetComponent<Rigidbody>(); body && body->Type() != BodyType::static_) {
        body->SetVelocity(velocity_);
        return;
    }
    if (velocity_ == glm::vec2(0, 0)) return;
    Owner().SetPosition(corridor_->MovePosition(onGround + velocity_ * Time::fixedDeltaTime));
}

}  // namespace engine
