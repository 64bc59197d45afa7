// The player's bubble in a room: the owner's client sends what is said to everybody, itself included; a
// peer's text is cut again and its time checked on receipt; a new text ends the earlier one's timer; a call
// from a player who does not drive the character is dropped.
#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/content_folder.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "quests/dialogue/dialogue_bubble.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

constexpr const char* kTalker = R"({
  "name": "Talker",
  "components": [{"type": "NetworkView"}],
  "children": [
    {"name": "Speech", "components": [{"type": "DialogueBubble", "dialogueBubble": "Speech/Bubble#UiRect",
                                       "bubbleText": "Speech/Bubble/Text#UiText"}],
     "children": [{"name": "Bubble", "active": false, "components": [{"type": "UiRect"}],
                   "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]}]}
  ]
})";

class DialogueBubbleRoomTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    DialogueBubbleRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/net/talker.json", kTalker);
        UseRooms(store_);
    }

    static DialogueBubble& BubbleOf(engine::SceneObject& character) {
        return *character.Find("Speech")->GetComponent<DialogueBubble>();
    }
    static bool Shown(DialogueBubble& bubble) { return bubble.dialogueBubble->Owner().ActiveSelf(); }
    static std::string Text(DialogueBubble& bubble) { return bubble.bubbleText->Text(); }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

TEST_F(DialogueBubbleRoomTest, TheOwnersTextReachesEveryoneCutAndAStrangersCallIsDropped) {
    EngineOpensOtherJoins();
    engine::SceneObject* mine = rooms_->Instantiate("talker", {0, 0});
    ASSERT_NE(mine, nullptr);
    Frame();
    DialogueBubble& bubble = BubbleOf(*mine);

    GlobalEvents::SendOnSay(std::string(150, 'a'), 2);
    EXPECT_TRUE(Shown(bubble));  // the sender's own copy runs at once
    ASSERT_TRUE(Until([&] { return !CallsHeard("SyncDialogue").empty(); }));
    const auto* sent = CallsHeard("SyncDialogue").front();
    ASSERT_EQ(sent->arguments.size(), 2u);
    ASSERT_NE(sent->arguments[0].AsText(), nullptr);
    EXPECT_EQ(*sent->arguments[0].AsText(), std::string(100, 'a') + "...");
    Advance(2.1);
    EXPECT_FALSE(Shown(bubble));

    // The other player does not drive this character: its text changes nothing here.
    OtherCalls(mine->GetComponent<engine::NetworkView>()->ViewId(), "SyncDialogue", CallTarget::all, {"forged", 5.0});
    Serve(40);
    EXPECT_FALSE(Shown(bubble));
}

TEST_F(DialogueBubbleRoomTest, APeersTextIsCutItsTimeCheckedAndANewTextEndsTheEarlierTimer) {
    EngineOpensOtherJoins();
    const std::int64_t theirs = OtherMakes("talker");
    engine::NetworkView* copy = CopyOf(theirs);
    ASSERT_NE(copy, nullptr);
    Frame();
    DialogueBubble& bubble = BubbleOf(copy->Owner());

    // The copy of another player's character never speaks for them.
    GlobalEvents::SendOnSay("mine", 2);
    Serve(20);
    EXPECT_FALSE(Shown(bubble));
    EXPECT_TRUE(CallsHeard("SyncDialogue").empty());

    OtherCalls(theirs, "SyncDialogue", CallTarget::all, {std::string(5000, 'z'), 3.0});
    ASSERT_TRUE(Until([&] { return Shown(bubble); }));
    std::string shown = Text(bubble);
    std::erase(shown, '\n');
    EXPECT_EQ(shown, std::string(100, 'z') + "...");

    // A second text a second later stays for its own time, not the first one's; what this player says
    // meanwhile leaves the copy's bubble and its timer alone.
    Advance(1);
    OtherCalls(theirs, "SyncDialogue", CallTarget::all, {"second", 3.0});
    ASSERT_TRUE(Until([&] { return Text(bubble) == "second"; }));
    GlobalEvents::SendOnSay("mine again", 2);
    EXPECT_EQ(Text(bubble), "second");
    Advance(2.5);  // past the first text's end
    EXPECT_TRUE(Shown(bubble));
    EXPECT_EQ(Text(bubble), "second");
    Advance(1);
    EXPECT_FALSE(Shown(bubble));

    // Durations that are no time show the text and take it down at once.
    for (const double duration :
         {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e30}) {
        OtherCalls(theirs, "SyncDialogue", CallTarget::all, {"odd", duration});
        Serve(30);
        EXPECT_FALSE(Shown(bubble)) << duration;
        EXPECT_EQ(Text(bubble), "") << duration;
    }
}

}  // namespace
}  // namespace greyfen
