/*
 * Runs one effect's countdown as a routine, of which an element has at most one: a new start stops
 * the routine before it. Each step either updates the visual or ends the effect through the panel,
 * which switches this object off, and OnDisable then stops the routine. Without a panel the
 * element switches itself off.
 */
#include "player/effects/effect_element.h"

#include "core/text/number_text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/effects/effect_element_visual.h"
#include "player/effects/my_effect_panel.h"

namespace greyfen {

void EffectElement::Describe(engine::Schema<EffectElement>& schema) {
    schema.Required("EffectType", &EffectElement::EffectType);
    schema.Optional("ConnectedEffectVisual", &EffectElement::ConnectedEffectVisual);
}

void EffectElement::StartEffect(float duration) {
    StopRoutine(countdown_);
    countdown_ = {};
    if (EffectElementVisual* visual = ConnectedEffectVisual.Get()) visual->Owner().SetActive(true);
    CurrentDuration = duration;
    Duration = duration;
    countdown_ = StartRoutine(Countdown());
}

engine::Routine EffectElement::Countdown() {
    // The first step comes at once: an effect of d seconds shows d - 1 and ends d - 1 seconds later.
    while (true) {
        CountdownStep();
        if (CurrentDuration <= 0) co_return;
        co_await engine::Seconds(1);
    }
}

void EffectElement::CountdownStep() {
    CurrentDuration -= 1;
    EffectElementVisual* visual = ConnectedEffectVisual.Get();
    if (CurrentDuration > 0) {
        // After StartEffect(10) the first step leaves 9, so the fill begins at 9 / 10 = 0.9 and
        // the text at 9.
        if (visual && visual->CD) visual->CD->SetFillAmount(Duration > 0 ? CurrentDuration / Duration : 0);
        if (visual && visual->Text) visual->Text->SetText(NumberText(CurrentDuration));
        return;
    }
    if (visual && visual->Text) visual->Text->SetText("");
    if (MyEffectPanel* panel = MyEffectPanel::Instance()) {
        panel->DeactivateEffectByEffectType(EffectType);
    } else {
        Owner().SetActive(false);
    }
    // Covers an end without a panel too, where a start with 0.5 seconds would otherwise leave -0.5
    // behind.
    CurrentDuration = -1;
    Duration = -1;
}

void EffectElement::OnDisable() {
    StopRoutine(countdown_);
    countdown_ = {};
}

}  // namespace greyfen
