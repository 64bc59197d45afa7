#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class ParticleEmitter;
}

namespace greyfen {

/// The particle effects of the character's body; so far the bleeding.
class CharacterEffects final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterEffects>& schema);

    /// Plays the bleeding particles once; the bleeding tick calls it.
    void PlayBleed();

    engine::Ref<engine::ParticleEmitter> bleed;
};

}  // namespace greyfen
