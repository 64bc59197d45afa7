#pragma once

#include "engine/assets/asset_store.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// The other player of a room: a room client without an engine.
struct OtherPlayer final : engine::RoomClientListener {
    bool replayed = false;
    /// The calls it heard, in order.
    std::vector<engine::protocol::Called> calls;
    void OnReplayDone() override { replayed = true; }
    void OnCalled(const engine::protocol::Called& call) override { calls.push_back(call); }
    engine::RoomClient client{*this};
};

/// An engine fixture (an EngineTest or one derived from it) whose engine plays in a room of a loopback server
/// beside one other player. The server comes first, so that it outlives the engine's client.
template <class Fixture>
class RoomTest : public LoopbackServer, public Fixture {
protected:
    /// The room service makes the objects named by templates of that store.
    void UseRooms(engine::AssetStore& templates) {
        this->engine_.ProjectContext().Bind(templates);
        UseRooms();
    }
    /// The room service alone, set to the loopback server, for a test that makes no object from a template.
    void UseRooms() {
        rooms_ = &this->engine_.template AddSystem<engine::RoomService>(this->engine_);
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

    /// Runs frames, and serves the other player, until the condition holds or a few real seconds pass (more for a
    /// condition that needs many frames of game time as well as the network).
    bool Until(const std::function<bool()>& done, int realSeconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(realSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            this->Frame();
            ServeOthers();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// The other player opens the room "yard".
    void OtherOpens() {
        ASSERT_TRUE(other_.client.Connect(Settings("other")));
        ASSERT_TRUE(Until([&] { return other_.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(other_.client.CreateRoom("yard", {}));
        ASSERT_TRUE(Until([&] { return other_.replayed; }));
    }
    /// An object that the other player makes (and so owns, unless it makes a room object as the room's
    /// master), by template name; its view id.
    std::int64_t OtherMakes(const std::string& templateName, glm::vec2 position = {}, bool roomObject = false) {
        engine::protocol::Instantiate object;
        object.viewId = other_.client.AllocateViewId();
        object.templateName = templateName;
        object.position = position;
        object.roomObject = roomObject;
        EXPECT_TRUE(other_.client.SendInstantiate(object));
        return object.viewId;
    }
    void OtherCalls(std::int64_t viewId, std::string method, engine::protocol::CallTarget target,
                    engine::NetArray arguments = {}) {
        EXPECT_TRUE(other_.client.SendCall({viewId, std::move(method), target, std::move(arguments), false}));
    }

    /// The engine opens the room "yard" and the other player joins it.
    void EngineOpensOtherJoins(const engine::protocol::RoomOptions& options = {}) {
        ASSERT_TRUE(rooms_->ConnectUsingSettings());
        ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        ASSERT_TRUE(rooms_->CreateRoom("yard", options));
        ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
        ASSERT_TRUE(other_.client.Connect(Settings("other")));
        ASSERT_TRUE(Until([&] { return other_.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(other_.client.JoinRoom("yard"));
        ASSERT_TRUE(Until([&] { return other_.replayed; }));
    }
    /// Runs frames and serves the other player, whatever arrives.
    void Serve(int frames) {
        for (int i = 0; i < frames; ++i) {
            this->Frame();
            ServeOthers();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// The calls of that method that a player heard.
    static std::vector<const engine::protocol::Called*> Heard(const OtherPlayer& player, const std::string& method) {
        std::vector<const engine::protocol::Called*> found;
        for (const auto& call : player.calls)
            if (call.method == method) found.push_back(&call);
        return found;
    }
    /// The calls of that method that the other player heard.
    std::vector<const engine::protocol::Called*> CallsHeard(const std::string& method) const {
        return Heard(other_, method);
    }

    void EngineJoins() {
        ASSERT_TRUE(rooms_->ConnectUsingSettings());
        ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
        ASSERT_TRUE(rooms_->JoinRoom("yard"));
        ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    }
    /// This client's copy of the view, once it has arrived; nullptr when it does not.
    engine::NetworkView* CopyOf(std::int64_t viewId) {
        engine::NetworkView* view = nullptr;
        Until([&] { return (view = rooms_->FindView(viewId)) != nullptr; });
        return view;
    }

    void ServeOthers() {
        other_.client.Service(this->clock_.Now());
        for (OtherPlayer* further : furtherPlayers_) further->client.Service(this->clock_.Now());
    }

    engine::RoomService* rooms_ = nullptr;
    OtherPlayer other_;
    /// More players of the room that a test keeps, served as the other one is.
    std::vector<OtherPlayer*> furtherPlayers_;
};

}  // namespace testing_support
