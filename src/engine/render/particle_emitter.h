#pragma once

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

/// Simple particles in world space: a steady rate and bursts, each particle flying off within a spread around
/// its object's up direction, pulled by gravity, fading from a start to an end colour and size over its life.
/// Without a sprite a particle is a square.
class ParticleEmitter : public Drawable {
public:
    static void Describe(Schema<ParticleEmitter>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("rate", &ParticleEmitter::rate_);
        schema.Optional("burst", &ParticleEmitter::burst_);
        schema.Optional("lifetime", &ParticleEmitter::lifetime_);
        schema.Optional("speed", &ParticleEmitter::speed_);
        schema.Optional("spread", &ParticleEmitter::spread_);
        schema.Optional("startColor", &ParticleEmitter::startColor_);
        schema.Optional("endColor", &ParticleEmitter::endColor_);
        schema.Optional("startSize", &ParticleEmitter::startSize_);
        schema.Optional("endSize", &ParticleEmitter::endSize_);
        schema.Optional("gravity", &ParticleEmitter::gravity_);
        schema.Optional("sprite", &ParticleEmitter::sprite_);
        schema.Optional("maxParticles", &ParticleEmitter::maxParticles_);
        schema.Optional("playOnStart", &ParticleEmitter::playOnStart_);
        schema.Action("Play", &ParticleEmitter::Play);
        schema.Action("Stop", &ParticleEmitter::Stop);
    }

    /// Starts the steady rate and fires the burst.
    void Play();
    /// Stops emitting; the particles in flight live on.
    void Stop();
    bool Playing() const { return playing_; }
    /// Emits particles at once, up to the limit.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    std::size_t ParticleCount() const { return particles_.size(); }

    void SetRate(float perSecond) { rate_ = perSecond; }
    void SetBurst(int count) { burst_ = count; }
    void SetLifetime(float seconds) { lifetime_ = seconds; }
    void SetSpeed(float speed) { speed_ = speed; }
    /// The whole angle of the cone, in degrees.
    void SetSpread(float degrees) { spread_ = degrees; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void SetSizes(float start, float end) {
        startSize_ = start;
        endSize_ = end;
    }
    void SetGravity(glm::vec2 gravity) { gravity_ = gravity; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetMaxParticles(int count) { maxParticles_ = count; }

    std::optional<WorldRect> WorldBounds() const override;
    void Draw(const WorldView& view, const DrawStyle& style) const override;

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
    };

    float rate_ = 10;
    int burst_ = 0;
    float lifetime_ = 1;
    float speed_ = 2;
    float spread_ = 30;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White().WithAlpha(0);
    float startSize_ = 0.2f;
    float endSize_ = 0.1f;
    glm::vec2 gravity_{0, 0};
    std::shared_ptr<const Sprite> sprite_;
    int maxParticles_ = 500;
    bool playOnStart_ = true;

    bool playing_ = false;
    float owed_ = 0;  ///< particles of the steady rate not yet emitted
    std::vector<Particle> particles_;
};

}  // namespace engine
