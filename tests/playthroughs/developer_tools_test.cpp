// The developer tools come with --dev and only then: the cheat panel opens on Ctrl+P and its buttons fill the
// bag, Ctrl+C gives money, the console lists the log and slow motion slows the game; without the switch none
// of it is there and the same keys do nothing.
#include "playthrough_start.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "inventory/character_inventory.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/developer/cheat_panel.h"
#include "ui/developer/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DeveloperToolsPlaythrough : public playthrough::FreshStart {
protected:
    DeveloperToolsPlaythrough() : FreshStart("developer") {}

    pilot::PilotOptions Options(std::vector<std::string> arguments) const {
        pilot::PilotOptions options = FreshStart::Options();
        options.gameArguments.insert(options.gameArguments.end(), arguments.begin(), arguments.end());
        return options;
    }

    static void Ctrl(pilot::Pilot& pilot, const char* key) {
        pilot.Key("Left Ctrl", pilot::KeyAction::down);
        pilot.Key(key);
        pilot.Key("Left Ctrl", pilot::KeyAction::up);
    }
};

TEST_F(DeveloperToolsPlaythrough, ToolsComeWithTheSwitchAndOnlyThen) {
    {
        pilot::Pilot pilot(Options({"--dev"}));
        pilot.Tap("Card0");
        pilot.Wait(0.3);
        pilot.Tap("NameField");
        pilot.Type("Lorn");
        pilot.Tap("Create");
        pilot.Wait(8);
        auto* stats = greyfen::PlayerStats::Instance();
        auto* inventory = greyfen::CharacterInventory::Instance();
        ASSERT_NE(stats, nullptr);
        ASSERT_NE(inventory, nullptr);
        ASSERT_NE(Scenes().FindComponent<greyfen::CheatPanel>(true), nullptr);

        Ctrl(pilot, "P");
        // The first weapon of the list, which stands in view whatever the list holds below it.
        const std::string weapon =
            pilot.State("object DeveloperTools/CheatCanvas/Window/Scroll/Content/Weapons")["children"]
                .at(0)
                .get<std::string>();
        const int carried = inventory->ItemCount(weapon);
        pilot.Tap("Weapons/" + weapon);
        EXPECT_EQ(inventory->ItemCount(weapon), carried + 1) << weapon;
        const int rounds = inventory->ItemCount("ammo_r56");
        Ctrl(pilot, "R");  // the test weapons, each with a whole stack of its rounds
        EXPECT_GT(inventory->ItemCount("ammo_r56"), rounds);

        pilot.Key("C");  // a key of play alone
        EXPECT_NE(stats->Bruble.Value(), 10000);
        Ctrl(pilot, "C");
        EXPECT_EQ(stats->Bruble.Value(), 10000);

        Ctrl(pilot, "P");
        Ctrl(pilot, "U");
        Ctrl(pilot, "`");
        auto* console = Scenes().FindComponent<greyfen::Console>(true);
        ASSERT_NE(console, nullptr);
        EXPECT_TRUE(console->show);
        EXPECT_FALSE(console->logs.empty());

        pilot.Key("Left Ctrl", pilot::KeyAction::down);
        pilot.Key("S");
        EXPECT_FLOAT_EQ(pilot.State("time")["timeScale"].get<float>(), 0.1f);
        pilot.Key("A");
        pilot.Key("Left Ctrl", pilot::KeyAction::up);
        EXPECT_FLOAT_EQ(pilot.State("time")["timeScale"].get<float>(), 1.0f);
    }
    {
        pilot::Pilot pilot(Options({}));
        pilot.Tap("Card0");
        pilot.Wait(8);
        auto* stats = greyfen::PlayerStats::Instance();
        ASSERT_NE(stats, nullptr);
        EXPECT_TRUE(pilot.State("find DeveloperTools").empty());
        EXPECT_EQ(Scenes().FindComponent<greyfen::CheatPanel>(true), nullptr);
        EXPECT_EQ(Scenes().FindComponent<greyfen::Console>(true), nullptr);
        Ctrl(pilot, "C");
        Ctrl(pilot, "S");
        EXPECT_EQ(stats->Bruble.Value(), 10000);  // as the first run left it, and saved
        EXPECT_FLOAT_EQ(pilot.State("time")["timeScale"].get<float>(), 1.0f);
    }
}

}  // namespace
