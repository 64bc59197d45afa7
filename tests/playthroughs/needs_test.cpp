// The needs and the timed effects in the game scene with real content: the bars follow hunger, thirst and
// stamina as time passes, and an effect's countdown goes on while the PDA covers the HUD.
#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"
#include "playthrough_start.h"

#include "engine/scene/scene_object.h"
#include "player/effects/my_effect_panel.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

pilot::PilotOptions TitleFirst() {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.scene = "Title";
    options.size = playthrough::kPlaySize;
    return options;
}

/// The text shown at the end of a path, or "" when none is shown there.
std::string ShownText(pilot::Pilot& pilot, std::string_view pathEnd) {
    for (const auto& text : pilot.Texts())
        if (text.path.size() >= pathEnd.size() && text.path.ends_with(pathEnd)) return text.text;
    return {};
}

/// The whole number before the "/" of a bar's "37/100".
int BarValue(pilot::Pilot& pilot, std::string_view bar) {
    const std::string shown = ShownText(pilot, std::string("Bars/") + std::string(bar) + "/Value");
    return shown.empty() ? -1 : std::stoi(shown.substr(0, shown.find('/')));
}

TEST(NeedsPlaythrough, TheBarsFollowTheNeedsAndAnEffectCountsDownWhileThePdaIsOpen) {
    pilot::Pilot pilot(TitleFirst());
    pilot::EnterCamp(pilot);
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    greyfen::MyEffectPanel* panel = greyfen::MyEffectPanel::Instance();
    ASSERT_NE(stats, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(greyfen::PlayerFactory::LocalCharacter(), nullptr);

    // Hunger and thirst lose 0.16 every 4 s; standing still gives 4 stamina a second.
    stats->hunger->SetCurrentValue(50.1f);
    stats->thirst->SetCurrentValue(50.1f);
    stats->stamina->SetCurrentValue(20);
    pilot.Frames(1);
    EXPECT_EQ(BarValue(pilot, "Hunger"), 50);
    EXPECT_EQ(BarValue(pilot, "Stamina"), 20);
    pilot.Wait(9);
    EXPECT_EQ(BarValue(pilot, "Hunger"), 49);
    EXPECT_EQ(BarValue(pilot, "Thirst"), 49);
    EXPECT_GE(BarValue(pilot, "Stamina"), 50);

    panel->AddEffectByEffectType(greyfen::EffectType::RegenUp, 60);
    pilot.Frames(1);
    EXPECT_EQ(ShownText(pilot, "RegenUp/Seconds"), "59");
    pilot.Tap("InventoryButton");
    EXPECT_EQ(BarValue(pilot, "Hunger"), -1);  // the PDA hides the HUD's controls and bars
    pilot.Wait(5);
    const greyfen::EffectElement* element = panel->Find(greyfen::EffectType::RegenUp);
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->CurrentDuration, 54);
    pilot.Key("Escape");
    pilot.Frames(1);
    EXPECT_EQ(ShownText(pilot, "RegenUp/Seconds"), "54");
}

}  // namespace
