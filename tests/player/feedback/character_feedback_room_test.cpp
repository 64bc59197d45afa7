// The overhead log and bar in a room: the owner's client sends them to everybody, itself included, and a call
// from a player who does not own the character is dropped.
#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/template_builder.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "player/feedback/character_log_text.h"
#include "player/feedback/character_progress_bar.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

/// The other player, a bare client of the room: what it is sent.
struct Peer final : engine::RoomClientListener {
    std::vector<engine::protocol::Called> calls;
    bool replayed = false;
    engine::RoomClient client{*this};

    void OnReplayDone() override { replayed = true; }
    void OnCalled(const engine::protocol::Called& call) override { calls.push_back(call); }
};

constexpr const char* kCharacter = R"({
  "name": "Character",
  "components": [{"type": "NetworkView", "viewId": 7}],
  "children": [
    {"name": "Log", "components": [{"type": "CharacterLogText", "logText": "Log/A#UiText", "logText2": "Log/B#UiText",
                                    "logText3": "Log/C#UiText", "startPositionY": 4}],
     "children": [{"name": "A", "active": false, "components": [{"type": "UiText"}]},
                  {"name": "B", "active": false, "components": [{"type": "UiText"}]},
                  {"name": "C", "active": false, "components": [{"type": "UiText"}]}]},
    {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Slider"},
                                   {"type": "CharacterProgressBar", "fillBar": "Bar/Fill", "background": "Bar/Back"}],
     "children": [{"name": "Back"}, {"name": "Fill"}]}
  ]
})";

class CharacterFeedbackRoomTest : public testing_support::LoopbackServer, public testing_support::EngineTest {
protected:
    CharacterFeedbackRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/character.json", kCharacter);
        engine_.ProjectContext().Bind(store_);
        rooms_ = &engine_.AddSystem<engine::RoomService>(engine_);
        rooms_->Settings() = Settings("engine");
        rooms_->SetServerConfigured(true);
    }

    engine::ConnectSettings Settings(std::string nick) const {
        engine::ConnectSettings settings;
        settings.server = address;
        settings.nickName = std::move(nick);
        settings.timeoutSeconds = 120;  // the manual clock runs far ahead of the real one
        return settings;
    }
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            peer_.client.Service(clock_.Now());
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// The engine makes a room, the peer joins it, and the character (a room object of the scene, so the peer
    /// does not own it) is placed.
    engine::SceneObject& InRoom() {
        EXPECT_TRUE(rooms_->ConnectUsingSettings());
        EXPECT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        EXPECT_TRUE(rooms_->CreateRoom("yard", {}));
        EXPECT_TRUE(Until([&] { return rooms_->InRoom(); }));
        EXPECT_TRUE(peer_.client.Connect(Settings("peer")));
        EXPECT_TRUE(Until([&] { return peer_.client.IsConnectedAndReady(); }));
        EXPECT_TRUE(peer_.client.JoinRoom("yard"));
        EXPECT_TRUE(Until([&] { return peer_.replayed; }));
        engine::TemplateBuilder templates(store_);
        engine::SceneObject& character = templates.Instantiate("templates/character.json", *scene_);
        Frame();  // starts
        return character;
    }
    std::vector<const engine::protocol::Called*> CallsOf(const std::string& method) const {
        std::vector<const engine::protocol::Called*> found;
        for (const auto& call : peer_.calls)
            if (call.method == method) found.push_back(&call);
        return found;
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    engine::RoomService* rooms_ = nullptr;
    Peer peer_;
};

TEST_F(CharacterFeedbackRoomTest, TheOwnersLineAndBarReachEveryoneOpaqueAndAStrangersAreDropped) {
    engine::SceneObject& character = InRoom();
    auto* line = character.Find("Log/A")->GetComponent<engine::UiText>();
    auto* fill = character.Find("Bar/Fill");

    GlobalEvents::SendOnCharacterLog("-7", engine::Color{1, 0, 0, 0.25f});
    EXPECT_EQ(line->Text(), "-7");  // the sender's own copy runs at once
    EXPECT_EQ(line->GetColor(), (engine::Color{1, 0, 0, 1}));
    GlobalEvents::SendStartProgressBar(2);
    EXPECT_TRUE(fill->ActiveSelf());
    ASSERT_TRUE(Until([&] { return !CallsOf("SyncCharacterLog").empty() && !CallsOf("SyncProgressBar").empty(); }));
    const auto* sent = CallsOf("SyncCharacterLog").front();
    ASSERT_EQ(sent->arguments.size(), 4u);  // the text and three channels: no alpha
    EXPECT_EQ(sent->arguments[0].Describe(), "\"-7\"");

    // The peer does not own the character: its line and its bar change nothing here.
    Advance(3);
    ASSERT_EQ(line->Text(), "");
    ASSERT_FALSE(fill->ActiveSelf());
    ASSERT_TRUE(peer_.client.SendCall({7, "SyncCharacterLog", CallTarget::all, {"forged", 1.0, 1.0, 1.0}, false}));
    ASSERT_TRUE(peer_.client.SendCall({7, "SyncProgressBar", CallTarget::all, {5}, false}));
    for (int i = 0; i < 40; ++i) {
        Frame();
        peer_.client.Service(clock_.Now());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(line->Text(), "");
    EXPECT_FALSE(fill->ActiveSelf());
}

}  // namespace
}  // namespace greyfen
