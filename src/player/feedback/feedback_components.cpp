/*
 * Makes the four feedback component types known to the component registry, each under a string
 * equal to its class name.
 */
#include "player/feedback/feedback_components.h"

#include "engine/scene/schema.h"
#include "player/feedback/character_effects.h"
#include "player/feedback/character_log_text.h"
#include "player/feedback/character_progress_bar.h"
#include "player/feedback/image_fade_out.h"

namespace greyfen {

void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
    // The names are written out by hand, so renaming a class does not change its registered name.
    registry.Register<CharacterLogText>("CharacterLogText");
    registry.Register<CharacterProgressBar>("CharacterProgressBar");
    registry.Register<CharacterEffects>("CharacterEffects");
    registry.Register<ImageFadeOut>("ImageFadeOut");
}

}  // namespace greyfen
