/*
 * Writes one attribute row: the name looked up under its "DescWords." key, and the description
 * that the attribute gives of itself.
 */
#include "ui/character_window/character_parameter_text.h"

#include "core/text/localize.h"
#include "engine/ui/ui_text.h"
#include "model/stats/attribute.h"

namespace greyfen {

void CharacterParameterText::Describe(engine::Schema<CharacterParameterText>& schema) {
    schema.Optional("parameterNameText", &CharacterParameterText::parameterNameText);
    schema.Optional("parameterValue", &CharacterParameterText::parameterValue);
    // CharacterParametersStats finds the row for an attribute by this name, while the two texts
    // are tested before use and may be missing.
    schema.Required("parameterName", &CharacterParameterText::parameterName);
}

void CharacterParameterText::UpdateText(const StatsSystem::Attribute& attribute) {
    if (parameterNameText) parameterNameText->SetText("<align=left>" + L::Localize("DescWords." + attribute.name));
    if (parameterValue) parameterValue->SetText(attribute.GetDescription());
}

}  // namespace greyfen
