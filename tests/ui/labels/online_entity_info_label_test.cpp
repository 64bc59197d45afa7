#include "ui/labels/online_entity_info_label.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"
#include "ui/labels/level_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace greyfen {
namespace {

class OnlineEntityInfoLabelTest : public testing_support::LoopbackServer, public testing_support::EngineTest {
protected:
    OnlineEntityInfoLabelTest() {
        rooms_ = &engine_.AddSystem<engine::RoomService>(engine_);
        engine::ConnectSettings settings;
        settings.server = address;
        settings.nickName = "engine";
        settings.timeoutSeconds = 120;  // the manual clock runs far ahead of the real one
        rooms_->Settings() = settings;
        rooms_->SetServerConfigured(true);
    }
    ~OnlineEntityInfoLabelTest() override {
        if (PlayerStats* stats = PlayerStats::Instance()) stats->Owner().Destroy();
        Frame();
        PlayerStats::ResetInstance();
    }

    engine::RoomService* rooms_ = nullptr;
};

TEST_F(OnlineEntityInfoLabelTest, ConnectedOutsideARoomTheLabelWritesItsOwnTexts) {
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!rooms_->IsConnectedAndReady() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(rooms_->IsConnectedAndReady());
    ASSERT_FALSE(rooms_->InRoom());

    scene_->CreateObject("Stats").AddComponent<PlayerStats>();
    auto& character = scene_->CreateObject("Character").AddComponent<Character>();
    auto& labelObject = character.Owner().CreateChild("Label");  // a label without a network view
    auto& name = labelObject.CreateChild("Name").AddComponent<engine::UiText>();
    auto& level = labelObject.CreateChild("Level").AddComponent<engine::UiText>();
    auto& label = labelObject.AddComponent<OnlineEntityInfoLabel>();
    label.nameText = &name;
    label.levelText = &level;
    name.SetText("stale");
    label.SetText(character);
    EXPECT_EQ(name.Text(), "");  // no character chosen: no name
    EXPECT_EQ(level.Text(), PlayerLevelText(1));
}

}  // namespace
}  // namespace greyfen
