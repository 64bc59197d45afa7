// The overhead log and bar in a room: the owner's client sends them to everybody, itself included, and a call
// from a player who does not own the character is dropped.
#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "player/feedback/character_log_text.h"
#include "player/feedback/character_progress_bar.h"
#include "quests/dialogue/dialogue_bubble.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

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
     "children": [{"name": "Back"}, {"name": "Fill"}]},
    {"name": "Speech", "components": [{"type": "DialogueBubble", "dialogueBubble": "Speech/Bubble#UiRect",
                                       "bubbleText": "Speech/Bubble/Text#UiText"}],
     "children": [{"name": "Bubble", "active": false, "components": [{"type": "UiRect"}],
                   "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]}]}
  ]
})";

class CharacterFeedbackRoomTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    CharacterFeedbackRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/character.json", kCharacter);
        // The same character as a player's own, made through the room.
        std::string own = kCharacter;
        own.replace(own.find(R"(, "viewId": 7)"), std::string_view(R"(, "viewId": 7)").size(), "");
        content_.Write("templates/net/own_character.json", own);
        UseRooms(store_);
    }

    /// The engine makes a room, the other player joins it, and the character (a room object of the scene, so
    /// the other player does not own it) is placed.
    engine::SceneObject& InRoom() {
        EngineOpensOtherJoins();
        engine::TemplateBuilder templates(store_);
        engine::SceneObject& character = templates.Instantiate("templates/character.json", *scene_);
        Frame();  // starts
        return character;
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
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
    ASSERT_TRUE(
        Until([&] { return !CallsHeard("SyncCharacterLog").empty() && !CallsHeard("SyncProgressBar").empty(); }));
    const auto* sent = CallsHeard("SyncCharacterLog").front();
    ASSERT_EQ(sent->arguments.size(), 4u);  // the text and three channels: no alpha
    EXPECT_EQ(sent->arguments[0].Describe(), "\"-7\"");

    // The peer does not own the character: its line and its bar change nothing here.
    Advance(3);
    ASSERT_EQ(line->Text(), "");
    ASSERT_FALSE(fill->ActiveSelf());
    OtherCalls(7, "SyncCharacterLog", CallTarget::all, {"forged", 1.0, 1.0, 1.0});
    OtherCalls(7, "SyncProgressBar", CallTarget::all, {5});
    Serve(40);
    EXPECT_EQ(line->Text(), "");
    EXPECT_FALSE(fill->ActiveSelf());
}

// Judged by what the server marked the sender as when it sent the call, not by who drives the character here
// now: the driver's call without the marks is refused, and one that the room kept from the driver of its time
// is taken.
TEST_F(CharacterFeedbackRoomTest, ALineOrABarCountsByTheSendersMarksNotByWhoDrivesTheCharacterHereNow) {
    engine::SceneObject& character = InRoom();
    auto* view = character.GetComponent<engine::NetworkView>();
    const int other = other_.client.LocalPlayer()->number;
    view->TransferOwnership(other);
    ASSERT_EQ(view->ControllerNumber(), other);
    auto* line = character.Find("Log/A")->GetComponent<engine::UiText>();
    auto* fill = character.Find("Bar/Fill");
    const auto send = [&](const engine::CallInfo& info) {
        view->Dispatch("SyncCharacterLog", {engine::NetValue("-3"), 1.0, 1.0, 1.0}, info);
        view->Dispatch("SyncProgressBar", {engine::NetValue(5)}, info);
    };
    send(engine::CallInfo{.sender = other, .view = view});
    EXPECT_EQ(line->Text(), "");
    EXPECT_FALSE(fill->ActiveSelf());
    send(engine::CallInfo{
        .sender = other + 40, .replay = true, .view = view, .fromOwner = true, .fromController = true});
    EXPECT_EQ(line->Text(), "-3");
    EXPECT_TRUE(fill->ActiveSelf());
}

// The room's master speaks for a player's character only while it drives it, that is while its owner is away:
// with the owner present, the master's line, bar and bubble change nothing on the owner's client.
TEST_F(CharacterFeedbackRoomTest, TheMasterSpeaksForAPlayersCharacterOnlyWhileItsOwnerIsAway) {
    OtherOpens();
    EngineJoins();
    engine::SceneObject* mine = rooms_->Instantiate("own_character", {0, 0});
    ASSERT_NE(mine, nullptr);
    Frame();  // starts
    auto* view = mine->GetComponent<engine::NetworkView>();
    auto* line = mine->Find("Log/A")->GetComponent<engine::UiText>();
    auto* fill = mine->Find("Bar/Fill");
    auto* bubble = mine->Find("Speech/Bubble");
    const auto masterSpeaks = [&] {
        OtherCalls(view->ViewId(), "SyncCharacterLog", CallTarget::all, {"-5", 1.0, 1.0, 1.0});
        OtherCalls(view->ViewId(), "SyncProgressBar", CallTarget::all, {5});
        OtherCalls(view->ViewId(), "SyncDialogue", CallTarget::all, {"hello", 5.0});
    };
    ASSERT_FALSE(rooms_->IsMasterClient());
    masterSpeaks();
    Serve(40);
    EXPECT_EQ(line->Text(), "");
    EXPECT_FALSE(fill->ActiveSelf());
    EXPECT_FALSE(bubble->ActiveSelf());

    // Given to the room, the character is the master's to drive.
    view->TransferOwnership(0);
    Serve(20);  // the server hears of it before the master speaks again
    masterSpeaks();
    EXPECT_TRUE(Until([&] { return line->Text() == "-5" && fill->ActiveSelf() && bubble->ActiveSelf(); }));
}

}  // namespace
}  // namespace greyfen
