// The sound manager in a room: sounds go to every client, footsteps stay here, and a peer's call plays only
// names of packed sounds.
#include "app/game.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_test_content.h"
#include "engine/assets/template_builder.h"
#include "engine/audio/audio_system.h"
#include "engine/net/network_view.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::NetValue;
using engine::protocol::CallTarget;
using greyfen::SoundManager;
using testing::ElementsAre;

/// The other player, a bare client of the room: what it is sent.
struct Peer final : engine::RoomClientListener {
    std::vector<engine::protocol::Called> calls;
    bool replayed = false;
    engine::RoomClient client{*this};

    void OnReplayDone() override { replayed = true; }
    void OnCalled(const engine::protocol::Called& call) override { calls.push_back(call); }
};

class SoundManagerRoomTest : public testing_support::LoopbackServer, public testing_support::EngineTest {
protected:
    SoundManagerRoomTest() {
        greyfen::RegisterAllComponents();
        SoundManager::ResetForTests();
        sounds_.content.Write("templates/sounds.json",
                              R"({"components": [{"type": "NetworkView", "viewId": 7}, {"type": "SoundManager"}]})");
        engine_.ProjectContext().Bind(sounds_.store);
        engine_.AddSystem<engine::AudioSystem>(engine_, engine::AudioOptions{.openDevice = false});
        rooms_ = &engine_.AddSystem<engine::RoomService>(engine_);
        rooms_->Settings() = Settings("engine");
        rooms_->SetServerConfigured(true);
    }
    ~SoundManagerRoomTest() override { SoundManager::ResetForTests(); }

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
    void Settle(int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            peer_.client.Service(clock_.Now());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// The engine makes a room and the peer joins it; the manager is placed in the scene.
    SoundManager& InRoom() {
        EXPECT_TRUE(rooms_->ConnectUsingSettings());
        EXPECT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        EXPECT_TRUE(rooms_->CreateRoom("yard", {}));
        EXPECT_TRUE(Until([&] { return rooms_->InRoom(); }));
        EXPECT_TRUE(peer_.client.Connect(Settings("peer")));
        EXPECT_TRUE(Until([&] { return peer_.client.IsConnectedAndReady(); }));
        EXPECT_TRUE(peer_.client.JoinRoom("yard"));
        EXPECT_TRUE(Until([&] { return peer_.replayed; }));
        engine::TemplateBuilder templates(sounds_.store);
        return *templates.Instantiate("templates/sounds.json", *scene_).GetComponent<SoundManager>();
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const auto& call : peer_.calls)
            heard.push_back(call.method + " " + (call.arguments.empty() ? "" : call.arguments[0].Describe()));
        return heard;
    }
    static std::size_t SoundsUnder(const SoundManager& manager) { return manager.Owner().ChildCount(); }

    testing_support::SoundContent sounds_;
    engine::RoomService* rooms_ = nullptr;
    Peer peer_;
};

TEST_F(SoundManagerRoomTest, SoundsReachTheWholeRoomButAFootstepStaysHere) {
    SoundManager& manager = InRoom();
    SoundManager::PlaySound("Coins");
    EXPECT_EQ(SoundsUnder(manager), 1u);  // the sender hears its own call at once
    SoundManager::PlaySound("Steps1");    // "Steps" and one more character: here only
    EXPECT_EQ(SoundsUnder(manager), 2u);
    SoundManager::PlaySound("Steps12");
    SoundManager::PlaySoundNotSync("Coins");
    SoundManager::PlaySoundWithLocation("Coins", {3, 4, 0});
    SoundManager::PlaySound("");  // logged, sent to nobody
    ASSERT_TRUE(Until([&] { return peer_.calls.size() >= 3; }));
    Settle();
    EXPECT_THAT(Heard(), ElementsAre("PlaySoundRPC \"Coins\"", "PlaySoundRPC \"Steps12\"",
                                     "PlaySoundRPCWithLocation \"Coins\""));
}

TEST_F(SoundManagerRoomTest, APeerCanPlayOnlyPackedSounds) {
    SoundManager& manager = InRoom();
    for (const char* name : {"../templates/sounds", "game/Coins", "sounds/game/Coins.wav"})
        EXPECT_TRUE(peer_.client.SendCall({7, "PlaySoundRPC", CallTarget::others, {NetValue(name)}, false}));
    EXPECT_TRUE(peer_.client.SendCall({7, "PlaySoundRPC", CallTarget::others, {NetValue("Coins")}, false}));
    ASSERT_TRUE(Until([&] { return SoundsUnder(manager) == 1; }));
    Settle();
    EXPECT_EQ(SoundsUnder(manager), 1u);
    EXPECT_EQ(manager.Owner().Child(0).Name(), "Sound: Coins");
}

}  // namespace
