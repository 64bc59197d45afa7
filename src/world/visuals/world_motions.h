#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class SpriteRenderer;
struct WorldRect;
}  // namespace engine

namespace greyfen {

/// Bobs up and down about where it was placed: a buoy, a piece of debris held up by an anomaly.
class FloatingObject : public engine::Component {
public:
    static void Describe(engine::Schema<FloatingObject>& schema);

    float amplitude = 0.5f;
    float frequency = 1;

    /// The local height at a time in seconds, about a start height.
    float HeightAt(float startY, double time) const;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec2 start_{0, 0};
    bool started_ = false;
};

/// A bush that sways for half a second whenever a character walks into it.
class ObjectShake : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<ObjectShake>&) {}

    static constexpr const char* kBending = "_ShakeBending";
    static constexpr float kShakeSeconds = 0.5f;

    void OnTriggerEnter(engine::Collider& other) override;
    /// Whether it is swaying now.
    bool IsShaking() const;

protected:
    void Start() override;

private:
    engine::Routine Calm();
    engine::Ref<engine::SpriteRenderer> renderer_;
    int shakes_ = 0;
};

/// Plays its song at its spot, round and round, from 5 s after it starts.
class Radio : public engine::Component {
public:
    static void Describe(engine::Schema<Radio>& schema);

    std::string song;
    static constexpr float kStartSeconds = 5;

protected:
    void Start() override;

private:
    engine::Routine Play();
};

/// A roof or a canopy that turns see-through while the local character stands behind it.
class TransparencyObject : public engine::Component {
public:
    static void Describe(engine::Schema<TransparencyObject>& schema);

    static engine::Color TransparentColor() { return engine::Color{1, 1, 1, 125.0f / 255}; }

    bool isTransparent = false;
    glm::vec2 downOffset{0, -3};
    glm::vec2 upperOffset{0, -2};

    /// Whether a sprite of these bounds should be see-through for a character at a point, given whether it is
    /// now: it fades when the point above the feet lies on it and comes back once neither that point nor the
    /// one further down does.
    bool ShouldBeTransparent(const engine::WorldRect& bounds, glm::vec2 character, bool transparent) const;
    void Init() {}

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> renderer_;
};

}  // namespace greyfen
