/*
 * Has each row whose parameterName equals an attribute's name redraw itself from that attribute.
 * Start gathers the rows and draws them; later openings come through OnEnable, which holds back
 * until Start has run, because the rows may not be gathered before.
 */
#include "ui/character_window/character_parameters_stats.h"

#include "engine/scene/scene_object.h"
#include "model/stats/attribute.h"
#include "player/stats/player_stats.h"
#include "ui/character_window/character_parameter_text.h"

namespace greyfen {

void CharacterParametersStats::Describe(engine::Schema<CharacterParametersStats>& schema) {
    schema.Optional("charParameters", &CharacterParametersStats::charParameters);
}

void CharacterParametersStats::Start() {
    if (charParameters.empty())
        for (CharacterParameterText* row : Owner().GetComponentsInChildren<CharacterParameterText>(true))
            charParameters.emplace_back(row);
    InitStatText();
}

void CharacterParametersStats::OnEnable() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (Started() && stats && !stats->Attributes().empty()) InitStatText();
}

void CharacterParametersStats::InitStatText() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // Several rows may show the same attribute; a row that matches none keeps the text it had.
    for (const StatsSystem::Attribute* attribute : stats->Attributes())
        for (const auto& row : charParameters)
            if (row && row->parameterName == attribute->name) row->UpdateText(*attribute);
}

}  // namespace greyfen
