/*
 * Shows one fraction both as an image fill and as a whole percentage; either target may be unset
 * and the other is still updated.
 */
#include "ui/hud/progression_bar.h"

#include "core/helpers/rounding.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

void ProgressionBar::Describe(engine::Schema<ProgressionBar>& schema) {
    schema.Optional("fillBar", &ProgressionBar::fillBar);
    schema.Optional("percent", &ProgressionBar::percent);
}

std::string ProgressionBar::PercentText(float value) {
    const float hundredths = value * 100.0f;  // in single precision, as the rule asks
    // A half goes to the even neighbour: 0.375 gives 37.5 and so "38%".
    return std::to_string(RoundToEvenInt(hundredths)) + "%";
}

void ProgressionBar::SetFilledAreaPercent(float value) {
    if (fillBar) fillBar->SetFillAmount(value);
    if (percent) percent->SetText(PercentText(value));
}

}  // namespace greyfen
