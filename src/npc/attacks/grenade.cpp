/*
 * Moves the grenade along an arc, wakes its area attack at the landing point, waits as long as
 * that area asks and then shows the explosion. Damage is left to the area; the code here handles
 * movement, timing and effects.
 */
#include "npc/attacks/grenade.h"

#include "core/sound/sound_manager.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "npc/attacks/area_attack.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace greyfen {

void Grenade::Describe(engine::Schema<Grenade>& schema) {
    schema.Optional("area", &Grenade::area);
    schema.Optional("explosionParticles", &Grenade::explosionParticles);
    schema.Optional("greenadeSprite", &Grenade::greenadeSprite);
}

void Grenade::StartThrowRoutine(glm::vec2 start, glm::vec2 end, float height, float duration) {
    StartRoutine(Throw(start, end, height, duration));
}

engine::Routine Grenade::Throw(glm::vec2 start, glm::vec2 end, float height, float duration) {
    float elapsed = 0;
    // A duration of 0 or less skips the loop, and with it the division, and the grenade lands at
    // once.
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        glm::vec2 position = start + (end - start) * t;
        // Half a sine wave on top of the straight path: from (0, 0) to (4, 0) with height 2, the
        // middle of the throw is at (2, 2).
        position.y += height * std::sin(glm::pi<float>() * t);
        Owner().SetPosition(position);
        co_await engine::NextFrame();
        elapsed += engine::Engine::Current().GetTime().deltaTime;
    }
    Owner().SetPosition(end);
    AreaAttack* strike = area.Get();
    const float wait = strike ? strike->Duration() : 1.0f;
    if (strike) strike->Owner().SetActive(true);
    co_await engine::Seconds(wait);
    if (engine::SpriteRenderer* sprite = greenadeSprite.Get()) sprite->SetEnabled(false);
    SoundManager::PlaySound("explosion");
    if (engine::ParticleEmitter* particles = explosionParticles.Get()) particles->Play();
    // Leaves time for the particles and for the area, a child of the grenade. By default the area
    // needs about 1.5 s from landing, and the grenade goes after about 2 s.
    co_await engine::Seconds(kAfterSeconds);
    Owner().Destroy();
}

}  // namespace greyfen
