#include "quests/fractions/faction_relation_panel.h"

#include "core/text/localize.h"
#include "player/stats/player_stats.h"

#include <fmt/format.h>

namespace greyfen {

void FactionRelationPanel::Start() { InitStatText(); }

void FactionRelationPanel::OnEnable() {
    // The rows are refreshed on each showing once the player's stats are built; the first showing comes before
    // the start, which refreshes them anyway.
    const PlayerStats* stats = PlayerStats::Instance();
    if (stats && !stats->FormulaStats().empty()) InitStatText();
}

void FactionRelationPanel::InitStatText() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    for (const auto& entry : stats->playerFractionRelations)
        for (auto& row : factionRelations) {
            if (row.FactionName != entry.FractionName) continue;
            if (row.FactionText)
                row.FactionText->SetText(
                    fmt::format("{0} ({1})", L::Localize("Fractions." + entry.FractionName), entry.FractionReputation));
            if (row.reputationSlider) row.reputationSlider->SetValue(static_cast<float>(entry.FractionReputation));
        }
}

}  // namespace greyfen
