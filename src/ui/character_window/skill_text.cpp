/*
 * Draws one skill row from its experience record and lights a marker when the experience differs
 * from that of the previous draw. The remembered value outlives the closing of the window, so what
 * was learnt meanwhile lights the marker at the next opening, and OnDisable puts it out again.
 */
#include "ui/character_window/skill_text.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "model/stats/limited_stat.h"
#include "player/stats/skill_exp.h"
#include "ui/hud/progression_bar.h"

#include <algorithm>

namespace greyfen {

void SkillText::Describe(engine::Schema<SkillText>& schema) {
    schema.Optional("skillBar", &SkillText::skillBar);
    schema.Optional("skillName", &SkillText::skillName);
    schema.Optional("skillValue", &SkillText::skillValue);
    schema.Required("Stat", &SkillText::Stat);
    schema.Optional("activeLearningIndicator", &SkillText::activeLearningIndicator);
}

std::string SkillText::SkillName(StatType stat) {
    std::string name = EnumName(stat);
    for (auto at = name.find("Max"); at != std::string::npos; at = name.find("Max")) name.erase(at, 3);
    return name;
}

float SkillText::BarShare(const SkillExp& skill) {
    const int need = skill.Threshold(skill.SkillLevel);
    // A level that needs nothing counts as full, which also keeps the division below from a zero
    // divisor. Otherwise 30 of 120 gives 0.25, and 150 of 120 is cut to 1.
    if (need <= 0) return 1;
    return std::min(1.0f, static_cast<float>(skill.Exp()) / static_cast<float>(need));
}

void SkillText::UpdateText(const SkillExp& skill) {
    const StatsSystem::LimitedStat* stat = skill.connectedLimitedStat;
    if (!stat) return;
    const auto exp = static_cast<float>(skill.Exp());
    // A remembered 0 means that there is nothing to compare with, so the first draw leaves the
    // marker alone.
    if (previousExpValue != 0 && previousExpValue != exp && activeLearningIndicator)
        activeLearningIndicator->SetActive(true);
    // Stored only after the comparison above, which would otherwise never find a difference.
    previousExpValue = exp;
    if (skillName) skillName->SetText("<align=left>" + L::Localize("DescWords." + stat->name));
    if (skillValue) skillValue->SetText(stat->GetDescription());
    previousValue = stat->Value();
    if (skillBar) skillBar->SetFilledAreaPercent(BarShare(skill));
}

void SkillText::OnDisable() {
    if (activeLearningIndicator) activeLearningIndicator->SetActive(false);
}

}  // namespace greyfen
