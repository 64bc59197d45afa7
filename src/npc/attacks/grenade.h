#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace engine

namespace greyfen {

class AreaAttack;

/// A grenade that flies in an arc to a point, lets its area strike there, explodes and goes.
class Grenade : public engine::Component {
public:
    static void Describe(engine::Schema<Grenade>& schema);

    /// The area that strikes where it lands: an inactive child until then.
    engine::Ref<AreaAttack> area;
    engine::Ref<engine::ParticleEmitter> explosionParticles;
    engine::Ref<engine::SpriteRenderer> greenadeSprite;

    /// The throw from start to end, rising by height at its middle, taking duration seconds.
    void StartThrowRoutine(glm::vec2 start, glm::vec2 end, float height, float duration);

    /// What is left of the grenade after its explosion.
    static constexpr float kAfterSeconds = 1;

private:
    engine::Routine Throw(glm::vec2 start, glm::vec2 end, float height, float duration);
};

}  // namespace greyfen
