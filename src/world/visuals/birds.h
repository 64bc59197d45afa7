#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Animator;
}

namespace greyfen {

/// One bird of a flock: its wings beat at a speed of its own.
class Bird : public engine::Component {
public:
    static void Describe(engine::Schema<Bird>&) {}

    /// The animator parameter that scales the speed of the flight.
    static constexpr const char* kSpeedParameter = "Speed";

protected:
    void Start() override;

private:
    engine::Ref<engine::Animator> animator_;
    float speed_ = 1;
};

/// A flock that crosses the sky up and to the left: a few birds at start, flying on, and after 15 s it
/// climbs away, shrinking to nothing within a second, and is gone.
class BirdFlock : public engine::Component {
public:
    static void Describe(engine::Schema<BirdFlock>& schema);

    /// The template of one bird.
    std::string bird;
    float speed = 8;

    static constexpr float kFlightSeconds = 15;
    static constexpr float kClimbSpeed = 15;
    static constexpr float kShrinkSeconds = 1;

    /// Starts a second movement like the first.
    void Init();
    /// How many birds were made.
    int BirdCount() const { return birds_; }

protected:
    void Start() override;

private:
    engine::Routine Fly();
    engine::Routine Leave();
    int birds_ = 0;
};

}  // namespace greyfen
