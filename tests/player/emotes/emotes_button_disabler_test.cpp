/*
 * Follows the emote button through connecting and disconnecting, once driven by a HUD object that
 * refers to it and once by a component on the button itself. Both tests let a first check run
 * offline, connect, then move the game clock past the next check. The two differ after a
 * disconnect: the HUD hides the button again, the component by then has no checks left.
 */
#include "player/emotes/emotes_button_disabler.h"

#include "player/emotes/emotes_button.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace greyfen {
namespace {

class EmotesButtonDisablerTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    EmotesButtonDisablerTest() { UseRooms(); }

    void ConnectNow() {
        ASSERT_TRUE(rooms_->ConnectUsingSettings());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline is in real time, so a connection that never comes fails the assertion below
        // instead of hanging the test.
        while (!rooms_->IsConnected() && std::chrono::steady_clock::now() < deadline) {
            engine_.Frame();  // the game clock stands: the checks wait
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(rooms_->IsConnected());
    }
};

TEST_F(EmotesButtonDisablerTest, TheHudsChecksFromItsStartShowTheButtonOnlyWhileConnected) {
    auto& button = scene_->CreateObject("EmoteButton");
    auto& hud = scene_->CreateObject("HUD");
    hud.AddComponent<EmotesButton>().emotesButton = &button;
    Frame();
    EXPECT_FALSE(button.ActiveSelf());  // not connected at the first check

    ConnectNow();
    Advance(2.1);
    EXPECT_TRUE(button.ActiveSelf());
    rooms_->Disconnect();
    Advance(2);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(EmotesButtonDisablerTest, AButtonHiddenBeforeTheConnectionComesBackAtALaterCheck) {
    auto& button = scene_->CreateObject("Emotes");
    button.AddComponent<EmotesButtonDisabler>();
    Frame();
    EXPECT_FALSE(button.ActiveSelf());  // not connected at the first check

    ConnectNow();
    // The component's own object is inactive here, so its checks have to go on while it is hidden.
    Advance(2.1);
    EXPECT_TRUE(button.ActiveSelf());

    // Five checks in all: after the last one nothing follows the connection any more.
    Advance(7);
    rooms_->Disconnect();
    Advance(3);
    EXPECT_TRUE(button.ActiveSelf());
}

}  // namespace
}  // namespace greyfen
