/*
 * Builds the rows of the statistics panel and keeps them up to date. Each row is a copy of the
 * text template carrying a StatRowText, which holds the row's text and, for skills, its
 * progression bar. That component is subscribed to the stat's or skill's change events and passes
 * them back to the static functions of StatsPanel, which do the formatting. The faction list
 * stands apart: it is one text, rewritten only when its update is called.
 */
#include "ui/windows/stats_panel.h"

#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "model/stats/modifiable_stat.h"
#include "player/stats/player_stats.h"
#include "player/stats/skill_exp.h"
#include "ui/hud/progression_bar.h"

#include <algorithm>

namespace greyfen {

void StatsPanel::Describe(engine::Schema<StatsPanel>& schema) {
    schema.Optional("text", &StatsPanel::text);
    schema.Optional("statProgressionBar", &StatsPanel::statProgressionBar);
    schema.Optional("attributes", &StatsPanel::attributes);
    schema.Optional("modifiableStats", &StatsPanel::modifiableStats);
    schema.Optional("limitedStats", &StatsPanel::limitedStats);
    schema.Optional("formulaStats", &StatsPanel::formulaStats);
    schema.Optional("relationsWithFactions", &StatsPanel::relationsWithFactions);
    schema.Optional("factionsText", &StatsPanel::factionsText);
    schema.Action("UpdateFactionRelationText", &StatsPanel::UpdateFactionRelationText);
}

// The zero line height keeps the line break from moving down, so the name on the left and the
// value on the right share one line.
void StatsPanel::UpdateText(engine::UiText& row, const StatsSystem::ModifiableStat& stat) {
    row.SetText("<align=left>" + L::Localize("DescWords." + stat.name) + " <line-height=0>:\n <align=right>" +
                stat.GetDescription() + "<line-height=1>");
}

void StatsPanel::UpdateGroup(const std::vector<StatsSystem::ModifiableStat*>& group,
                             engine::SceneObject& textsTransform) {
    for (StatsSystem::ModifiableStat* stat : group) {
        if (!stat) continue;
        // Every call adds new rows under textsTransform and leaves those already there.
        engine::SceneObject& made = engine::Instantiate(text, textsTransform);
        auto& follower = made.AddComponent<StatRowText>();
        follower.row = made.GetComponentInChildren<engine::UiText>(true);
        stat->OnStatValueChanged.Add(&follower, &StatRowText::OnStatChanged);
        // Fills the row at once through the same path that later changes take, instead of leaving
        // the template's text until the first change.
        follower.OnStatChanged(*stat);
    }
}

void StatsPanel::UpdatePlayerSkillGroup(const std::vector<SkillExp*>& group, engine::SceneObject& textsTransform) {
    for (SkillExp* skill : group) {
        if (!skill) continue;
        engine::SceneObject& made = engine::Instantiate(text, textsTransform);
        auto& follower = made.AddComponent<StatRowText>();
        follower.row = made.GetComponentInChildren<engine::UiText>(true);
        // The connected stat is optional; without it the row still gets a bar that follows the
        // skill's experience.
        if (skill->connectedLimitedStat)
            skill->connectedLimitedStat->OnStatValueChanged.Add(&follower, &StatRowText::OnStatChanged);
        // The bar is a separate object placed under the same parent after the text, so the
        // follower on the text object has to hold a reference to it.
        engine::SceneObject& bar = engine::Instantiate(statProgressionBar, textsTransform);
        follower.bar = bar.GetComponentInChildren<ProgressionBar>(true);
        follower.OnExpChanged(*skill);
        skill->OnExpChanged.Add(&follower, &StatRowText::OnExpChanged);
    }
}

float StatsPanel::FilledShare(const SkillExp& skillExp) {
    const int level = skillExp.SkillLevel;
    // At level 5 a weapon skill needs 5 * 5 * 2 + 100 = 150 and another skill 5 * 120 + 10 = 610,
    // so 75 experience fills half of the first bar and about an eighth of the second. The added
    // constants keep the divisor above zero at level 0.
    const int need = skillExp.IsWeapon ? level * level * 2 + 100 : level * 120 + 10;
    // The casts avoid an integer division, which would give 0 until the bar is full; the cap holds
    // the share at 1 when experience exceeds the need.
    return std::min(1.0f, static_cast<float>(skillExp.Exp()) / static_cast<float>(need));
}

void StatsPanel::SetFilledAreaPercent(ProgressionBar& progressionBar, const SkillExp& skillExp) {
    progressionBar.SetFilledAreaPercent(FilledShare(skillExp));
}

void StatsPanel::UpdateFactionRelationText() {
    if (!factionsText) return;
    std::string relations;
    if (const PlayerStats* stats = PlayerStats::Instance())
        for (const SessionData::FractionData& faction : stats->playerFractionRelations)
            relations += L::Localize("Fractions." + faction.FractionName) + ": " +
                         std::to_string(faction.FractionReputation) + " \n";
    // Set even when there are no stats or no factions, which clears the earlier list.
    factionsText->SetText(relations);
}

void StatRowText::OnStatChanged(StatsSystem::ModifiableStat& stat) {
    if (row) StatsPanel::UpdateText(*row, stat);
}

void StatRowText::OnExpChanged(SkillExp& skill) {
    // A follower made for a plain stat has no bar, hence the check.
    if (bar) StatsPanel::SetFilledAreaPercent(*bar, skill);
}

}  // namespace greyfen
