/*
 * Keeps the line of active effects current with a routine that lives only while the panel is
 * enabled. OnEnable starts it, it writes the line at once and again after each wait, and OnDisable
 * ends it, so reopening never leaves two loops running. EffectsLine builds the whole text anew
 * each time.
 */
#include "ui/character_window/attributes_panel.h"

#include "core/text/color_to_hex.h"
#include "core/text/localize.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_enums.h"
#include "player/effects/effect_element.h"
#include "player/effects/effect_type.h"
#include "player/effects/my_effect_panel.h"

namespace greyfen {

void AttributesPanel::Describe(engine::Schema<AttributesPanel>& schema) {
    schema.Optional("text", &AttributesPanel::text);
    schema.Optional("fxTextColor", &AttributesPanel::fxTextColor);
    schema.Optional("alphaGreyColor", &AttributesPanel::alphaGreyColor);
}

void AttributesPanel::OnEnable() { StartRoutine(Refresh()); }

// A disabled panel stops rebuilding; shown again it starts afresh.
void AttributesPanel::OnDisable() { StopAllRoutines(); }

engine::Routine AttributesPanel::Refresh() {
    // The loop has no exit of its own: the wait hands control back to the engine, and
    // StopAllRoutines ends it.
    while (true) {
        if (text) text->SetText(EffectsLine());
        co_await engine::Seconds(kRefreshSeconds);
    }
}

std::string AttributesPanel::EffectsLine() const {
    std::string line = "<color=yellow>" + L::Localize("DescWords.ActiveEffects") + ":</color> ";
    const MyEffectPanel* panel = MyEffectPanel::Instance();
    if (!panel) return line;
    const std::string effectColor = ColorToHex::ColorToHexCode(fxTextColor, true);
    for (const auto& effect : panel->ActiveEffects) {
        if (!effect) continue;
        line += "<color=" + effectColor + ">" + L::Localize("DescWords." + EnumName(effect->EffectType));
        // The name's colour is closed before the bonus opens its own, so the tags do not nest. The
        // 10% is fixed text, not read from the effect.
        if (effect->EffectType == EffectType::Vigour)
            line += "</color><color=" + ColorToHex::ColorToHexCode(alphaGreyColor, true) + ">(+10% " +
                    L::Localize("DescWords.ExpShort") + ")</color>,";
        else
            line += "</color>,";
    }
    return line;
}

}  // namespace greyfen
