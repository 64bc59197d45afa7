/*
 * Rewrites the label and the count of skill points at every fixed step, so a spent point shows
 * without an event.
 */
#include "ui/character_window/skill_points_text.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/stats/player_stats.h"

#include <string>

namespace greyfen {

void SkillPointsText::Describe(engine::Schema<SkillPointsText>&) {}

void SkillPointsText::Start() {
    // A text that is already set is kept; while none is found, UpdateText does nothing.
    if (!text) text = Owner().GetComponent<engine::UiText>();
}

void SkillPointsText::FixedUpdate() { UpdateText(); }

void SkillPointsText::UpdateText() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!text || !stats) return;
    text->SetText(L::Localize("DescWords.SkillPoints") + ": " + std::to_string(stats->SkillPoints));
}

}  // namespace greyfen
