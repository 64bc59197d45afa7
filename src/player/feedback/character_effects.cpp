/*
 * Plays the bleed emitter on request, from code or as a schema action; without an emitter it does
 * nothing.
 */
#include "player/feedback/character_effects.h"

#include "engine/render/particle_emitter.h"

namespace greyfen {

void CharacterEffects::Describe(engine::Schema<CharacterEffects>& schema) {
    schema.Optional("bleed", &CharacterEffects::bleed);
    schema.Action("PlayBleed", &CharacterEffects::PlayBleed);
}

void CharacterEffects::PlayBleed() {
    if (bleed) bleed->Play();
}

}  // namespace greyfen
