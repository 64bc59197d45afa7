/*
 * Runs a buff's countdown as a coroutine that updates the icon's fill and text, then waits a
 * second, until the time is used up.
 */
#include "ui/hud/effect_visual.h"

#include "core/text/number_text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/stat_buff_item_effect.h"

#include <functional>

namespace greyfen {

void EffectVisual::Describe(engine::Schema<EffectVisual>& schema) {
    schema.Optional("CD", &EffectVisual::CD);
    schema.Optional("text", &EffectVisual::text);
}

engine::Routine EffectVisual::StartCD(const StatBuffItemEffect& buff) {
    const float duration = buff.Duration;
    const std::function<void()> ended = buff.OnEffectEnded;
    float remaining = duration;
    if (CD) CD->SetSprite(buff.Icon());
    // A duration of 0 or less skips the loop, so there is no division by zero and the end callback
    // runs at once.
    while (remaining > 0) {
        // Lowered before drawing: a duration of 3 shows 2, 1, 0 with fills 2/3, 1/3, 0, each for a
        // second.
        remaining -= 1;
        if (CD) CD->SetFillAmount(remaining / duration);
        if (text) text->SetText(NumberText(remaining));
        co_await engine::Seconds(1);
    }
    if (ended) ended();
    if (text) text->SetText({});
}

}  // namespace greyfen
