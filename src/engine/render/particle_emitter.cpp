/*
 * Simulates particles and draws them as one batch of quads. Each Update ages and moves the living,
 * removes the expired and then emits what the steady rate owes, while Play adds a burst at once.
 * Both ways of emitting pass through Emit, which enforces the limit. Draw derives colour and size
 * from a particle's age, so neither is stored with it.
 */
#include "engine/render/particle_emitter.h"

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleEmitter::Start() {
    if (playOnStart_) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    // Drops the fraction left from an earlier run, so the steady rate starts afresh. Calling this
    // while already playing fires the burst again.
    owed_ = 0;
    Emit(burst_);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Emit(int count) {
    Random& random = Random::Shared();
    // An angle of 0 points right in cosine and sine, so 90 degrees are added to make an unturned
    // object emit straight up.
    const float up = (Owner().Rotation() + 90) * 3.14159265f / 180;
    const float half = spread_ / 2 * 3.14159265f / 180;
    // Particles beyond the limit are dropped, not kept for later, and a count of 0 or less emits
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        const float angle = up + random.Range(-half, half);
        particles_.push_back({Owner().Position(), glm::vec2(std::cos(angle), std::sin(angle)) * speed_, 0});
    }
}

void ParticleEmitter::Update() {
    const float delta = Engine::Current().GetTime().deltaTime;
    for (Particle& particle : particles_) {
        particle.age += delta;
        // The velocity changes before the position uses it. From rest, with gravity -10 and a step
        // of 0.1, the velocity becomes -1 and the particle moves by -0.1 in that same step.
        particle.velocity += gravity_ * delta;
        particle.position += particle.velocity * delta;
    }
    // Removal comes before emission, so expired particles make room under the limit for new ones
    // in the same update.
    std::erase_if(particles_, [this](const Particle& particle) { return particle.age >= lifetime_; });
    if (playing_ && rate_ > 0) {
        owed_ += rate_ * delta;
        // Only whole particles are emitted and the fraction is carried over. A rate of 10 at 0.016
        // seconds an update adds 0.16, so the seventh update reaches 1.12, emits one and keeps
        // 0.12.
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        Emit(due);
    }
}

std::optional<WorldRect> ParticleEmitter::WorldBounds() const {
    if (particles_.empty()) return WorldRect::Around(Owner().Position());
    WorldRect bounds = WorldRect::Around(particles_.front().position);
    for (const Particle& particle : particles_) bounds.Include(particle.position);
    // Particles are recorded by their centres, so the bounds grow by half the larger of the two
    // sizes.
    return bounds.Grown(std::max(startSize_, endSize_) / 2);
}

void ParticleEmitter::Draw(const WorldView& view, const DrawStyle& style) const {
    if (particles_.empty()) return;
    const Texture* texture = nullptr;
    RectF uv{0, 0, 1, 1};
    if (sprite_ && sprite_->texture) {
        texture = style.silhouette ? sprite_->texture->Silhouette() : sprite_->texture.get();
        uv = sprite_->UV();
    }
    // Kept from drawing to drawing, with their room: the fight's effects draw every frame.
    thread_local std::vector<Vertex> vertices;
    thread_local std::vector<int> indices;
    // The buffers are shared by all emitters drawn on this thread, so what the last drawing left
    // must go; clearing keeps their capacity.
    vertices.clear();
    indices.clear();
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& particle : particles_) {
        // A lifetime of 0 or less counts as fully aged, which avoids dividing by zero.
        const float t = lifetime_ > 0 ? std::clamp(particle.age / lifetime_, 0.0f, 1.0f) : 1.0f;
        Color color = Lerp(startColor_, endColor_, t);
        if (style.silhouette) color = style.color.WithAlpha(style.color.a * color.a);
        const float half = (startSize_ + (endSize_ - startSize_) * t) / 2;
        const glm::vec2 topLeft = view.ToPixels(particle.position + glm::vec2(-half, half));
        const glm::vec2 bottomRight = view.ToPixels(particle.position + glm::vec2(half, -half));
        // Indices count from the start of the shared vertex list: the second particle has base 4
        // and uses 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({topLeft, color, {uv.x, uv.y}});
        vertices.push_back({{bottomRight.x, topLeft.y}, color, {uv.x + uv.w, uv.y}});
        vertices.push_back({bottomRight, color, {uv.x + uv.w, uv.y + uv.h}});
        vertices.push_back({{topLeft.x, bottomRight.y}, color, {uv.x, uv.y + uv.h}});
        for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(base + index);
    }
    view.renderer->DrawTriangles(texture, vertices, indices);
}

}  // namespace engine
