#include "core/popups/new_level_message.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "player/stats/player_stats.h"

#include <fmt/format.h>

namespace greyfen {
namespace {

std::string Line(std::string_view key, int value) { return fmt::format("{0}: {1} \n", L::Localize(key), value); }

}  // namespace

void NewLevelMessage::ComposeMessage(int skillPointsToAdd) {
    if (!text) return;
    const PlayerStats* stats = PlayerStats::Instance();
    std::string composed = L::Localize("JEvents.NewLevel") + "\n";
    composed += Line("DescWords.Level", stats ? stats->characterLevel : 1);
    composed += Line("JEvents.NewSkillPoints", skillPointsToAdd);
    composed += Line("JEvents.TotalSkillPoints", stats ? stats->SkillPoints : 0);
    text->SetText(std::move(composed));
}

void NewLevelMessage::OnEnable() { StartRoutine(HideLater()); }

void NewLevelMessage::OnDisable() {
    if (text) text->SetText("");
}

engine::Routine NewLevelMessage::HideLater() {
    co_await engine::Seconds(showSeconds);
    Owner().SetActive(false);
}

}  // namespace greyfen
