/*
 * Fills a text panel with level and skill point lines and hides its scene object after a delay.
 * Activating the owner leads to OnEnable, which starts the hide routine; the routine deactivates
 * the owner, and OnDisable then empties the text. ComposeMessage stands apart from that cycle and
 * reads the player stats singleton.
 */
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
    // Without player stats the message is still written, with level 1 here and a total of 0 below.
    composed += Line("DescWords.Level", stats ? stats->characterLevel : 1);
    composed += Line("JEvents.NewSkillPoints", skillPointsToAdd);
    composed += Line("JEvents.TotalSkillPoints", stats ? stats->SkillPoints : 0);
    text->SetText(std::move(composed));
}

void NewLevelMessage::Show() {
    // A further level while the panel is shown only rewrites its text: it still goes showSeconds after it opened.
    if (!Owner().ActiveInHierarchy()) Owner().SetActive(true);
}

void NewLevelMessage::OnEnable() { HideLater(showSeconds); }

void NewLevelMessage::OnDisable() {
    if (text) text->SetText("");
}

void NewLevelMessage::HideLater(float seconds) {
    // A pending hide is stopped first, or it would close the panel before the new delay is over.
    if (hiding_) StopRoutine(hiding_);
    hiding_ = StartRoutine(HideAfter(seconds));
}

engine::Routine NewLevelMessage::HideAfter(float seconds) {
    co_await engine::Seconds(seconds);
    Owner().SetActive(false);
}

}  // namespace greyfen
