/*
 * Matches the player's experience records to the skill rows by name and has each row draw its
 * record. Start gathers the rows, FillList collects the records and InitStatText pairs the two;
 * OnEnable repeats the last two steps.
 */
#include "ui/character_window/skill_stats.h"

#include "engine/scene/scene_object.h"
#include "model/stats/limited_stat.h"
#include "player/stats/player_stats.h"
#include "player/stats/skill_exp.h"
#include "ui/character_window/skill_text.h"

namespace greyfen {

void SkillStats::Describe(engine::Schema<SkillStats>& schema) {
    schema.Optional("skillTexts", &SkillStats::skillTexts);
}

void SkillStats::Start() {
    if (skillTexts.empty())
        for (SkillText* row : Owner().GetComponentsInChildren<SkillText>(true)) skillTexts.emplace_back(row);
    FillList();
    InitStatText();
}

void SkillStats::OnEnable() {
    // The list is empty until Start has filled it, so an earlier enabling draws nothing.
    if (skillExpList.empty()) return;
    // The records belong to the stat block: take them again from the one there is now.
    FillList();
    InitStatText();
}

void SkillStats::FillList() {
    // Emptied before the stats are looked up: reopening adds no record twice, and without stats no
    // pointer into a former stat block stays behind.
    skillExpList.clear();
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    for (const auto* record :
         {&stats->pistolExp, &stats->shotgunExp, &stats->automaticExp, &stats->sniperRifleExp, &stats->meleeExp,
          &stats->explosionExp, &stats->medicineExp, &stats->craftExp, &stats->tradeExp})
        if (*record) skillExpList.push_back(record->get());
}

void SkillStats::InitStatText() {
    for (const auto& row : skillTexts) {
        if (!row) continue;
        // A row set to MaxPistol looks for the record whose stat is named "Pistol".
        const std::string name = SkillText::SkillName(row->Stat);
        for (const SkillExp* record : skillExpList)
            if (record && record->connectedLimitedStat && record->connectedLimitedStat->name == name)
                row->UpdateText(*record);
    }
}

}  // namespace greyfen
