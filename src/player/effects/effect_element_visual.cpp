/*
 * Only registers the visual's three parts as optional fields; the countdown in EffectElement
 * writes the fill and the text.
 */
#include "player/effects/effect_element_visual.h"

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

void EffectElementVisual::Describe(engine::Schema<EffectElementVisual>& schema) {
    schema.Optional("EffectImage", &EffectElementVisual::EffectImage);
    schema.Optional("CD", &EffectElementVisual::CD);
    schema.Optional("Text", &EffectElementVisual::Text);
}

}  // namespace greyfen
