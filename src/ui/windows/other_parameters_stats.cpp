/*
 * Fills the statistics rows by matching each formula stat's name against the key of each row.
 * Start collects the rows if none are authored and does the first writing; later showings only
 * rewrite the texts.
 */
#include "ui/windows/other_parameters_stats.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "model/stats/formula_stat.h"
#include "player/perks/perk_controller.h"
#include "player/stats/player_stats.h"
#include "ui/windows/other_parameters_text.h"

namespace greyfen {

void OtherParametersStats::Describe(engine::Schema<OtherParametersStats>& schema) {
    schema.Optional("otherParameters", &OtherParametersStats::otherParameters);
}

void OtherParametersStats::Start() {
    if (otherParameters.empty())
        for (OtherParametersText* row : Owner().GetComponentsInChildren<OtherParametersText>(true))
            otherParameters.emplace_back(row);
    InitStatText();
}

void OtherParametersStats::OnEnable() {
    const PlayerStats* stats = PlayerStats::Instance();
    // Before Start has run the rows may not be collected yet, and Start writes them itself, so an
    // earlier enabling is skipped.
    if (Started() && stats && !stats->FormulaStats().empty()) InitStatText();
}

void OtherParametersStats::InitStatText() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    const PerkController* perks = PerkController::Instance();
    for (const StatsSystem::FormulaStat* stat : stats->FormulaStats()) {
        if (!stat) continue;
        for (const auto& row : otherParameters) {
            // The search goes on after a match, so several rows may show the same stat. A row
            // whose key matches no stat keeps its text.
            if (!row || row->parameterNamekey != stat->name) continue;
            std::string value = stat->GetDescription();
            // The bonus is appended to this row's text only; the stat itself is not changed.
            if (stat->name == "Regeneration" && perks && perks->HasMetabolicPerk) value += "<color=green>(+5)</color>";
            if (row->parameterName)
                row->parameterName->SetText("<align=left>" + L::Localize("DescWords." + stat->name));
            if (row->parameterValue) row->parameterValue->SetText(value);
        }
    }
}

}  // namespace greyfen
