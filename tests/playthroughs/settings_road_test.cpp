// The settings window of the game, by real input: the volume and joystick sliders, the frame counter and the
// language are changed and the shadows switched off, the window is closed and the game quit; started again on the same
// device, all of them hold, and the window's way out leads to the main menu. The rate prompt comes at the first
// level-up to level 5 and never again, and four stars thank the player.
#include "pilot/showcase/needs_showcase.h"
#include "playthroughs/playthrough_start.h"

#include "app/game.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/services/web_page.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "player/stats/player_stats.h"
#include "ui/periphery/periphery.h"
#include "world/shadows/shadow_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SettingsRoad : public playthrough::FreshStart {
protected:
    SettingsRoad() : FreshStart("settings") {}

    static void OpenSettings(pilot::Pilot& pilot) {
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
        pilot.Tap("Tabs/Settings");
        pilot.Wait(0.3);
    }
    /// An object of the HUD, by its path under the HUD.
    static engine::SceneObject& Object(std::string_view path) {
        const engine::Scene* game = Scenes().Find("Game");
        engine::SceneObject* found = game ? game->Find("Game/HUD/" + std::string(path)) : nullptr;
        if (!found) throw pilot::PilotError("no object HUD/" + std::string(path));
        return *found;
    }
    static std::string TextOf(std::string_view path) { return Object(path).GetComponent<engine::UiText>()->Text(); }
};

TEST_F(SettingsRoad, EverySettingChangedInTheWindowHoldsAfterARestart) {
    {
        pilot::Pilot pilot(Options());
        pilot::EnterCamp(pilot);
        OpenSettings(pilot);
        EXPECT_EQ(TextOf("PDACanvas/Device/Windows/Settings/Sliders/Music/Label"), "Music");
        // A press on the middle of a slider sets it half way.
        pilot.Tap("Sliders/Music/Slider");
        pilot.Tap("Sliders/Sound/Slider");
        pilot.Tap("Sliders/Joystick/Slider");
        EXPECT_NEAR(greyfen::SoundManager::Instance()->musicVolume, 0.5f, 0.02f) << "the music follows the slider";
        EXPECT_NEAR(Object("ControlCanvas/Joystick").LocalScale().x, 1.25f, 0.01f);
        EXPECT_NEAR(greyfen::SoundManager::Instance()->soundVolume, 0.5f, 0.02f);
        pilot.Tap("WorldSettings/Shadows");
        EXPECT_FALSE(greyfen::ShadowController::Instance()->AreShadowsEnabled) << "on at first, now off";
        pilot.Tap("WorldSettings/FrameCounter");
        EXPECT_TRUE(Object("ControlCanvas/FrameCounter").ActiveSelf());
        pilot.Tap("Languages/Spanish");
        EXPECT_EQ(TextOf("PDACanvas/Device/Windows/Settings/Sliders/Music/Label"), "Música");
        EXPECT_EQ(TextOf("PDACanvas/Device/Tabs/Settings/Label"), pilot.GetGame().Texts().Localize("Hud.Tab.Settings"));
        EXPECT_NE(TextOf("PDACanvas/Device/Tabs/Settings/Label"), "Settings");
        pilot.Key("Escape");
        pilot.Wait(0.5);
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Options());
    pilot::EnterCamp(pilot);
    EXPECT_EQ(pilot.GetGame().Texts().Language(), "Spanish");
    EXPECT_NEAR(greyfen::SoundManager::Instance()->musicVolume, 0.5f, 0.02f);
    EXPECT_NEAR(greyfen::SoundManager::Instance()->soundVolume, 0.5f, 0.02f);
    EXPECT_NEAR(Object("ControlCanvas/Joystick").LocalScale().x, 1.25f, 0.01f);
    pilot.Wait(2.5);  // past the settings' second look at the shadows
    EXPECT_FALSE(greyfen::ShadowController::Instance()->AreShadowsEnabled);
    EXPECT_TRUE(Object("ControlCanvas/FrameCounter").ActiveSelf());
    EXPECT_NE(TextOf("ControlCanvas/FrameCounter").find(" fps"), std::string::npos);
    OpenSettings(pilot);
    EXPECT_EQ(TextOf("PDACanvas/Device/Windows/Settings/Sliders/Music/Label"), "Música");
    EXPECT_NEAR(
        Object("PDACanvas/Device/Windows/Settings/Sliders/Joystick/Slider").GetComponent<engine::Slider>()->Value(),
        0.5f, 0.02f);
    pilot.Tap("Languages/English");
    EXPECT_EQ(TextOf("PDACanvas/Device/Windows/Settings/Sliders/Music/Label"), "Music");

    // The way out goes through the game's own exit, which saves first.
    pilot.Tap("Menu/Buttons/QuitToMenu");
    EXPECT_TRUE(WaitFor(
        pilot, [] { return Live("Menu") && !Live("Game"); }, 20));
}

TEST_F(SettingsRoad, TheRatePromptComesOnceAtLevelFiveAndFourStarsOpenTheStorePage) {
    std::vector<std::string> opened;
    engine::SetWebPageOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    pilot::Pilot pilot(Options());
    greyfen::Periphery::StorePage = "https://store.example/greyfen";
    pilot::EnterCamp(pilot);
    greyfen::PlayerStats& stats = *greyfen::PlayerStats::Instance();
    engine::SceneObject& prompt = Object("Panels/RatePanel/Window");
    // Quests pay experience this way: 873 takes a level-1 character to level 4, then 571 more to level 5.
    stats.SetExp(873);
    ASSERT_EQ(stats.characterLevel, 4);
    pilot.Wait(0.5);
    EXPECT_FALSE(prompt.ActiveSelf()) << "level 4 asks nothing";
    stats.SetExp(stats.Exp() + 571);
    ASSERT_EQ(stats.characterLevel, 5);
    pilot.Wait(0.5);
    ASSERT_TRUE(prompt.ActiveSelf()) << "level 5 asks for a rating";
    pilot.Tap("RatePanel/Window/Stars/Star4");
    EXPECT_TRUE(Object("Panels/RatePanel/Window/Stars/Star4/Fill").ActiveSelf());
    EXPECT_FALSE(Object("Panels/RatePanel/Window/Stars/Star5/Fill").ActiveSelf());
    pilot.Tap("RatePanel/Window/Send");
    pilot.Wait(0.3);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/greyfen"});
    EXPECT_FALSE(prompt.ActiveSelf());
    const engine::Scene* game = Scenes().Find("Game");
    const engine::SceneObject* thanks = game->Find("Game/Messenger/ConfirmationPopup/Window/TitleBar/Title");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->GetComponent<engine::UiText>()->Text(), "Thank you");
    pilot.Tap("ConfirmationPopup/Window/Buttons/Second");  // the thanks, with its one button
    pilot.Wait(0.3);

    stats.SetExp(stats.Exp() + 711);
    ASSERT_EQ(stats.characterLevel, 6);
    pilot.Wait(0.5);
    EXPECT_FALSE(prompt.ActiveSelf()) << "asked once only";
    engine::SetWebPageOpener({});
    greyfen::Periphery::StorePage.clear();
}

}  // namespace
