/*
 * Moves a flock with routines that advance once a frame, and gives its birds individual animation
 * speeds. Start launches the flight, makes the birds and then launches the departure. The flight
 * loop has no end of its own, so it keeps running beneath the departure until the flock is
 * destroyed.
 */
#include "world/visuals/birds.h"

#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/services/spawning_random.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace greyfen {

void Bird::Start() {
    animator_ = Owner().GetComponentInChildren<engine::Animator>();
    speed_ = engine::SceneryRandom().Range(0.5f, 1.0f);
    if (engine::Animator* animator = animator_.Get())
        if (animator->HasParameter(kSpeedParameter)) animator->SetFloat(kSpeedParameter, speed_);
}

void BirdFlock::Describe(engine::Schema<BirdFlock>& schema) {
    schema.Optional("bird", &BirdFlock::bird);
    schema.Optional("speed", &BirdFlock::speed);
}

void BirdFlock::Start() {
    StartRoutine(Fly());
    engine::Random& random = engine::SceneryRandom();
    // Three to six birds, each a few units off the flock's point, one above the other.
    const int count = random.Range(3, 7);
    if (!bird.empty())
        for (int i = 0; i < count; ++i) {
            // The upper bound of an integer range is left out, so both offsets run from 6 to 11;
            // with b = 6 the third bird (i = 2) sits 8 units up.
            const auto a = static_cast<float>(random.Range(6, 12));
            const auto b = static_cast<float>(random.Range(6, 12));
            engine::SceneObject& made = engine::Instantiate(bird, Owner(), Owner().Position() + glm::vec2{a, b + i});
            made.SetLocalRotation(0);
            ++birds_;
        }
    StartRoutine(Leave());
}

// Both loops then move the flock in the same frame, doubling its pace.
void BirdFlock::Init() { StartRoutine(Fly()); }

engine::Routine BirdFlock::Fly() {
    while (true) {
        const float step = engine::Engine::Current().GetTime().deltaTime;
        // The direction is not normalised: at speed 8 the flock goes 8 units left and 8 up per
        // second, about 11.3 along the diagonal.
        Owner().SetPosition(Owner().Position() + glm::vec2{-1, 1} * step * speed);
        co_await engine::NextFrame();
    }
}

engine::Routine BirdFlock::Leave() {
    co_await engine::Seconds(kFlightSeconds);
    const glm::vec2 full = Owner().LocalScale();
    float elapsed = 0;
    while (true) {
        if (glm::length(Owner().LocalScale()) <= 0.01f) {
            Owner().Destroy();
            co_return;
        }
        const float step = engine::Engine::Current().GetTime().deltaTime;
        Owner().SetPosition(Owner().Position() + glm::vec2{0, step * kClimbSpeed});
        // Scaled from the size saved before shrinking, so 0.25 s in it is at 75%. Without the
        // floor of 0 a long frame could turn the scale negative, and its growing length might
        // never pass the test above.
        Owner().SetLocalScale(full * std::max(1 - elapsed / kShrinkSeconds, 0.0f));
        elapsed += step;
        co_await engine::NextFrame();
    }
}

}  // namespace greyfen
