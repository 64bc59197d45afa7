/*
 * Shows one armor stat in the character window: its localized name and the worn value, with any
 * art contribution beside it.
 */
#include "ui/character_window/armor_stat_text.h"

#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/stats/modifiable_stat.h"

#include <fmt/format.h>

namespace greyfen {

void ArmorStatText::Describe(engine::Schema<ArmorStatText>& schema) {
    schema.Optional("Text", &ArmorStatText::Text);
    schema.Optional("ValueText", &ArmorStatText::ValueText);
    schema.Optional("Icon", &ArmorStatText::Icon);
    // Only the stat must be given; the text fields may be absent, so UpdateText checks each before
    // use.
    schema.Required("Stat", &ArmorStatText::Stat);
}

std::string ArmorStatText::FormatValue(const WornContribution& contribution) {
    // A zero art part is left out, so the player sees just the worn number rather than an empty
    // bonus in green.
    if (contribution.art != 0)
        return fmt::format("{0} <color=green>(+{1})</color>", NumberText(contribution.worn),
                           NumberText(contribution.art));
    return NumberText(contribution.worn);
}

void ArmorStatText::UpdateText(const StatsSystem::ModifiableStat& stat, const WornContribution& contribution) {
    if (Text) Text->SetText("<align=left>" + L::Localize("DescWords." + stat.name));
    if (ValueText) ValueText->SetText(FormatValue(contribution));
}

}  // namespace greyfen
