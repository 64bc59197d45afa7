// A new character in the camp is hurt and reads its record: the hit flashes the screen and rises over its head,
// a reload's bar stands over it, and the PDA's Statistics tab shows its real values.
#include "playthrough_start.h"

#include "core/events/global_events.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/feedback/image_fade_out.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/faction_relation_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Drives one running game by taps and typed text, then checks it two ways: by the texts on screen
// and by reading the game's own objects in the same process. The steps build on each other: the
// character made first is the one hurt, and its stats supply the values expected in the record.
class CharacterPanelsPlaythrough : public playthrough::FreshStart {
protected:
    CharacterPanelsPlaythrough() : FreshStart("panels") {}

    // Matches a whole text exactly, so "-7" is not found inside a longer string. The texts are
    // fetched anew on each call, so the answer holds for that moment only.
    static bool Shows(pilot::Pilot& pilot, const std::string& text) {
        const auto texts = pilot.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const auto& shown) { return shown.text == text; });
    }
};

TEST_F(CharacterPanelsPlaythrough, AHitFlashesAndRisesOverTheHeadAndTheRecordShowsTheCharacter) {
    pilot::Pilot pilot(Options());
    pilot.Tap("Card0");
    pilot.Wait(0.3);
    pilot.Tap("NameField");
    pilot.Type("Osoka");
    pilot.Tap("Create");
    pilot.Wait(8);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    ASSERT_NE(character, nullptr);
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    ASSERT_NE(stats, nullptr);

    auto* flash = engine::Engine::Current().Scenes().FindComponent<greyfen::ImageFadeOut>();
    ASSERT_NE(flash, nullptr);
    // Ties the component found by type to the one the stats hold, so the alpha read below belongs
    // to the hit's own flash.
    ASSERT_EQ(stats->inventoryDamageImage.Get(), flash);
    const engine::UiImage* image = flash->image.Get();
    ASSERT_NE(image, nullptr);
    // The clear image is the baseline: without it, a high alpha after the hit would prove nothing.
    EXPECT_EQ(image->GetColor().a, 0);
    stats->TakeDamage(7);
    // A single frame, because the flash is already back to zero alpha at the check one second
    // later.
    pilot.Frames(1);
    EXPECT_GT(image->GetColor().a, 0.4f);
    const auto* line = character->Owner().Find("OverheadFeedback/Log/Line1")->GetComponent<engine::UiText>();
    EXPECT_EQ(line->Text(), "-7");
    EXPECT_TRUE(Shows(pilot, "-7"));
    const float startHeight = line->Owner().Position().y;
    EXPECT_GT(startHeight, character->Owner().Position().y + 3);  // above the head and its label
    // A bar of length 2 is checked twice: after 1 second it still stands, after 3 it is gone.
    greyfen::GlobalEvents::SendStartProgressBar(2);
    pilot.Wait(1);
    EXPECT_EQ(image->GetColor().a, 0);
    EXPECT_GT(line->Owner().Position().y, startHeight + 0.5f);
    EXPECT_TRUE(character->Owner().Find("OverheadFeedback/Progress/Fill")->ActiveInHierarchy());
    pilot.Wait(2);
    EXPECT_FALSE(Shows(pilot, "-7"));
    EXPECT_FALSE(character->Owner().Find("OverheadFeedback/Progress/Fill")->ActiveInHierarchy());

    pilot.Tap("InventoryButton");
    pilot.Tap("Tabs/Statistics");
    pilot.Wait(0.2);
    EXPECT_TRUE(Shows(pilot, "Osoka"));  // the summary page
    pilot.Tap("Pages/Record");
    pilot.Wait(0.2);
    EXPECT_TRUE(Shows(pilot, "Osoka"));
    EXPECT_TRUE(Shows(pilot, "No faction"));
    EXPECT_TRUE(Shows(pilot, "Stalker"));
    // Built from the live stats, so a change to the starting skill points does not break the
    // check.
    EXPECT_TRUE(Shows(pilot, "Skill points: " + std::to_string(stats->SkillPoints)));
    EXPECT_TRUE(Shows(pilot, std::to_string(stats->Exp()) + "/150"));

    // The standing column: a row and a bar for each faction, written again each time the record is shown.
    const auto* standing = engine::Engine::Current().Scenes().FindComponent<greyfen::FactionRelationPanel>();
    ASSERT_NE(standing, nullptr);
    // Looks up by the internal faction name, which differs from the label on screen: "Bandits" is
    // shown as "Peat Gangs". Gives null when no row has the name.
    const auto bar = [standing](const std::string& faction) -> const engine::Slider* {
        for (const auto& row : standing->factionRelations)
            if (row.FactionName == faction) return row.reputationSlider.Get();
        return nullptr;
    };
    ASSERT_NE(bar("Bandits"), nullptr);
    EXPECT_TRUE(Shows(pilot, "Peat Gangs (0)"));
    EXPECT_TRUE(Shows(pilot, "Plant Authority (0)"));
    // The panel is closed before the reputation changes, so that opening the record again writes
    // the row with 12.
    pilot.Key("Escape");
    for (auto& entry : stats->playerFractionRelations)
        if (entry.FractionName == "Bandits") entry.FractionReputation = 12;
    pilot.Tap("InventoryButton");
    pilot.Tap("Tabs/Statistics");
    pilot.Tap("Pages/Record");
    pilot.Wait(0.2);
    EXPECT_TRUE(Shows(pilot, "Peat Gangs (12)"));
    EXPECT_EQ(bar("Bandits")->Value(), 12);
    // Another faction's bar stays at 0, so the new value reached its own row and not this one.
    EXPECT_EQ(bar("Military")->Value(), 0);
}

}  // namespace
