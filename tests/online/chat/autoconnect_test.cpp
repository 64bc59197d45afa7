// The chat's start-by-itself switch: the toggle shows and keeps the stored choice, and the settings show or hide
// the chat's object by it at the start.
#include "online/chat/autoconnect_activator.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"
#include "ui/settings/settings.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class AutoconnectTest : public testing_support::SaveFolder, public testing_support::EngineTest {
protected:
    AutoconnectTest() { engine_.ProjectContext().Bind(settings); }

    engine::Toggle& MakeToggle() {
        engine::SceneObject& object = scene_->CreateObject("Autoconnect");
        object.SetActive(false);
        auto& toggle = object.AddComponent<engine::Toggle>();
        object.AddComponent<AutoconnectActivator>();
        object.SetActive(true);
        return toggle;
    }
    /// The settings over a chat object shown as authored, started.
    engine::SceneObject& ChatAfterStart() {
        engine::SceneObject& chat = scene_->CreateObject("Chat");
        engine::SceneObject& object = scene_->CreateObject("Settings");
        object.SetActive(false);
        object.AddComponent<Settings>().chatManager = &chat;
        object.SetActive(true);
        Frame();
        return chat;
    }
};

TEST_F(AutoconnectTest, TheToggleShowsTheStoredChoiceOffWhenNoneAndStoresItsChanges) {
    engine::Toggle& toggle = MakeToggle();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(settings.GetInt("IsAutoconnect", -1), 0);  // stored again as it stands
    toggle.SetIsOn(true);
    EXPECT_EQ(settings.GetInt("IsAutoconnect", -1), 1);

    toggle.Owner().SetActive(false);
    toggle.SetIsOn(false);  // no longer heard
    EXPECT_EQ(settings.GetInt("IsAutoconnect", -1), 1);
    toggle.Owner().SetActive(true);
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(AutoconnectTest, TheSettingsShowTheChatExactlyWhenItStartsByItself) {
    EXPECT_FALSE(ChatAfterStart().ActiveSelf());
    settings.SetInt("IsAutoconnect", 1);
    EXPECT_TRUE(ChatAfterStart().ActiveSelf());
}

}  // namespace
}  // namespace greyfen
