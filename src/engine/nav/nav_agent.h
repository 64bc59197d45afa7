#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class NavCorridor;
class NavSurface;

/// Walks its object over the walkable area to a destination, each fixed step: through its Rigidbody's
/// velocity when it has one, else by moving the object along the ground. The destination may be set again
/// every step: the way is searched again only when the target moved far or the ground changed under it.
/// When it is switched on it stands on the nearest walkable point.
class NavAgent final : public Component {
public:
    static void Describe(Schema<NavAgent>& schema) {
        schema.Optional("speed", &NavAgent::speed_);
        schema.Optional("acceleration", &NavAgent::acceleration_);
        schema.Optional("radius", &NavAgent::radius_);
        schema.Optional("stoppingDistance", &NavAgent::stoppingDistance_);
    }

    NavAgent();
    ~NavAgent() override;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
    /// The room it needs; the surface it walks should keep at least this clearance.
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }

    /// Sets out for the target, or keeps going when it moved only a little; false when it cannot set out
    /// (no surface, or no ground near it or the target).
    bool SetDestination(glm::vec2 target);
    std::optional<glm::vec2> Destination() const { return destination_; }
    /// Puts the object on the walkable point nearest the position, and keeps its destination.
    bool Warp(glm::vec2 position);
    /// Stops at once and forgets the destination.
    void Stop();

    bool HasPath() const;
    /// Whether the way reaches the destination itself rather than only as near as the ground allows.
    bool PathComplete() const;
    /// Along the way, to the destination; 0 without a way.
    float RemainingDistance() const;
    /// Within the stopping distance of the end of its way.
    bool Arrived() const { return arrived_; }
    glm::vec2 Velocity() const { return velocity_; }
    /// Searches made so far, for profiling: re-aiming often must not search often.
    std::uint32_t Searches() const { return searches_; }

    /// The surface it walks: the first baked one of the loaded scenes.
    NavSurface* Surface();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool Search(glm::vec2 target);
    void Apply(glm::vec2 onGround);

    float speed_ = 3.5f;
    float acceleration_ = 8;
    float radius_ = 0.5f;
    float stoppingDistance_ = 0;

    Ref<NavSurface> surface_;
    std::unique_ptr<NavCorridor> corridor_;
    std::optional<glm::vec2> destination_;
    glm::vec2 searchedTarget_{0, 0};
    glm::vec2 velocity_{0, 0};
    bool placed_ = false;
    bool arrived_ = false;
    std::uint32_t searches_ = 0;
};

}  // namespace engine
