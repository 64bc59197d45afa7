/*
 * Runs the vigour booster's time as a routine over timeInMinutes, which OnEnable sets from
 * duration and the loop counts down. The booster is looked up separately at the start and at the
 * end, so the countdown runs even when there is no instance.
 */
#include "ui/hud/visual_cd_effect.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/stats/exp_boosters.h"

#include <fmt/format.h>

namespace greyfen {

void VisualCDEffect::Describe(engine::Schema<VisualCDEffect>& schema) {
    schema.Optional("CD", &VisualCDEffect::CD);
    schema.Optional("Text", &VisualCDEffect::Text);
    schema.Optional("duration", &VisualCDEffect::duration);
}

void VisualCDEffect::OnEnable() {
    if (ExpBoosters* boosters = ExpBoosters::Instance()) boosters->ActivateVigourBooster();
    timeInMinutes = duration / 60;
    StartRoutine(Countdown());
}

engine::Routine VisualCDEffect::Countdown() {
    const float minutes = duration / 60;
    while (timeInMinutes > 0) {
        // Subtracting before drawing makes 1200 seconds open at 19 with a fill of 0.95, and 0
        // stays shown for the last minute.
        timeInMinutes -= 1;
        if (CD) CD->SetFillAmount(minutes > 0 ? timeInMinutes / minutes : 0);
        if (Text) Text->SetText(fmt::format("{}", timeInMinutes));
        co_await engine::Seconds(60);
    }
    if (ExpBoosters* boosters = ExpBoosters::Instance()) boosters->DeactivateVigourBooster();
    Owner().Destroy();
    if (Text) Text->SetText("");
}

}  // namespace greyfen
