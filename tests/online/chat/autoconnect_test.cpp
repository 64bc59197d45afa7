// The chat's start-by-itself switch: the toggle shows and keeps the stored choice, and the settings show or hide
// the chat's object by it at the start.
#include "online/chat/autoconnect_activator.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"
#include "support/save_folder.h"
#include "ui/settings/settings.h"
#include "world/locations/current_location_manager.h"

#include <gtest/gtest.h>

#include <memory>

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
    /// The settings over a chat object shown as authored (or hidden), started.
    engine::SceneObject& ChatAfterStart(bool authoredShown = true) {
        engine::SceneObject& chat = scene_->CreateObject("Chat");
        chat.SetActive(authoredShown);
        engine::SceneObject& object = scene_->CreateObject("Settings");
        object.SetActive(false);
        object.AddComponent<Settings>().chatManager = &chat;
        object.SetActive(true);
        Frame();
        return chat;
    }
    /// Where the switch does not act (the bar hub, a room), the chat keeps its authored state.
    void ExpectTheChatKeepsItsAuthoredState() {
        settings.SetInt("IsAutoconnect", 0);
        EXPECT_TRUE(ChatAfterStart(true).ActiveSelf());
        settings.SetInt("IsAutoconnect", 1);
        EXPECT_FALSE(ChatAfterStart(false).ActiveSelf());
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

TEST_F(AutoconnectTest, InTheBarHubTheSwitchLeavesTheChatAsAuthored) {
    auto& locations = scene_->CreateObject("Locations").AddComponent<CurrentLocationManager>();
    auto bar = std::make_shared<Location>();
    bar->namekey = "BarScene";
    locations.CurrentLocation = bar;
    ExpectTheChatKeepsItsAuthoredState();
}

class AutoconnectRoomTest : public testing_support::RoomTest<AutoconnectTest> {
protected:
    AutoconnectRoomTest() : store_(content_.Root()) { UseRooms(store_); }
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

TEST_F(AutoconnectRoomTest, InARoomTheSwitchLeavesTheChatAsAuthored) {
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    ASSERT_TRUE(rooms_->CreateRoom("yard", {}));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    ExpectTheChatKeepsItsAuthoredState();
}

}  // namespace
}  // namespace greyfen
