// The bubbles alone: the player's bubble hears OnSay, a new text replaces the one shown and keeps its own
// time, the bubble grows around a long text; the NPC's bubble and its greeting trigger.
#include "quests/dialogue/dialogue_bubble.h"
#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "quests/dialogue/dialogue_bubble_npc.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace greyfen {
namespace {

// Builds the speech bubble from its template in the game's content under a bare character, so
// sizes are compared with the authored ones. The tests speak through GlobalEvents and read the
// result from the bubble's box and text.
class DialogueBubbleTest : public testing_support::EngineTest {
protected:
    DialogueBubbleTest() : assets_(GREYFEN_CONTENT_DIR) {
        // Component types and asset loaders are registered and the store is bound before
        // Instantiate, which needs them to build what the template names.
        RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        engine_.ProjectContext().Bind(assets_);
        engine::TemplateBuilder templates(assets_);
        engine::SceneObject& character = scene_->CreateObject("Character");
        bubbleObject_ = &templates.Instantiate("templates/characters/speech_bubble.json", character);
        bubble_ = bubbleObject_->GetComponent<DialogueBubble>();
        Frame();
    }
    // Unbinds the store while assets_ still exists, as members are destroyed only after this body
    // has run.
    ~DialogueBubbleTest() override { engine_.ProjectContext().Clear(); }

    bool Shown() const { return bubble_->dialogueBubble->Owner().ActiveSelf(); }
    std::string Text() const { return bubble_->bubbleText->Text(); }

    engine::AssetStore assets_;
    engine::SceneObject* bubbleObject_ = nullptr;
    DialogueBubble* bubble_ = nullptr;
};

TEST_F(DialogueBubbleTest, ASaidTextShowsForItsTimeAndALaterOneReplacesItWithItsOwnTime) {
    ASSERT_TRUE(bubble_);
    EXPECT_FALSE(Shown());
    GlobalEvents::SendOnSay("Jammed!", 2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "Jammed!");
    Advance(1);
    // Said at 1 s for 2 s, this text ends at 3 s, while the first would have ended at 2 s. The
    // checks at 2.5 s and 3.1 s fall between the two ends and after both.
    GlobalEvents::SendOnSay("Reloading!", 2);
    EXPECT_EQ(Text(), "Reloading!");
    Advance(1.5);  // past the first text's end
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "Reloading!");
    Advance(0.6);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Text(), "");

    // A disabled bubble does not listen.
    bubble_->SetEnabled(false);
    GlobalEvents::SendOnSay("No ammo", 2);
    EXPECT_FALSE(Shown());
}

TEST_F(DialogueBubbleTest, ALongTextIsCutBrokenAndTheBubbleGrowsAroundItAShortOneKeepsItsSize) {
    engine::UiRect& box = *bubble_->dialogueBubble;
    // Read before anything is said, so this is the template's own size, which a short text has to
    // leave exactly as it is.
    const glm::vec2 authored = box.Size();
    GlobalEvents::SendOnSay("No ammo", 2);  // seven characters
    EXPECT_EQ(box.Size(), authored);

    const std::string said(150, 'w');
    GlobalEvents::SendOnSay(said, 2);
    const std::string shown = Text();
    // The 150 letters are cut to 100 and gain three dots; 103 characters without a space make
    // lines of 30, 30, 30 and 13, hence three breaks.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    const glm::vec2 grown = box.Size();
    EXPECT_GT(grown.x, authored.x);
    EXPECT_GT(grown.y, 80 + 3 * bubble_->bubbleText->Size());  // four lines and the margin
}

TEST_F(DialogueBubbleTest, AnNpcBubbleShowsWhatItIsGivenAndItsTriggerGreetsEveryCharacterEntering) {
    engine::SceneObject& npc = scene_->CreateObject("Doorman");
    engine::SceneObject& box = npc.CreateChild("Bubble");
    auto& rect = box.AddComponent<engine::UiRect>();
    auto& text = box.CreateChild("Text").AddComponent<engine::UiText>();
    box.SetActive(false);
    auto& bubble = npc.AddComponent<DialogueBubbleNPC>();
    // With no template to fill in the references, they are set by hand before the first frame runs
    // the components.
    bubble.dialogueBubble = &rect;
    bubble.bubbleText = &text;
    auto& trigger = scene_->CreateObject("Greeting").AddComponent<BubbleDialogueTrigger>();
    trigger.connectedBubbleDialogue = &bubble;
    Frame();

    bubble.PlayDialogue("first", 4);
    Advance(2);
    // Given at 2 s for 1 s, it ends at 3 s, ahead of the 4 s the first text had. A box hidden at
    // 3.1 s shows that a shorter time replaces a longer one too.
    bubble.PlayDialogue(std::string(40, 'x'), 1);  // replaces, with its own time
    EXPECT_EQ(text.Text(), std::string(30, 'x') + "\n" + std::string(10, 'x'));
    Advance(1.1);
    EXPECT_FALSE(box.ActiveSelf());

    engine::SceneObject& stone = scene_->CreateObject("Stone");
    auto& stoneCollider = stone.AddComponent<engine::BoxCollider>();
    // The handler is called directly, so neither collider has to overlap the trigger or wait for a
    // physics step.
    trigger.OnTriggerEnter(stoneCollider);
    EXPECT_FALSE(box.ActiveSelf());  // not a character

    engine::SceneObject& walker = scene_->CreateObject("Walker");
    // Stone and walker both carry a box collider; the Character component is what makes the
    // trigger greet one and ignore the other.
    walker.AddComponent<Character>();
    auto& walkerCollider = walker.AddComponent<engine::BoxCollider>();
    // The second round shows that the greeting is not used up by the first entry. Its wording is
    // left open: the text must not be empty, and it must be gone after 4.1 s.
    for (int entry = 0; entry < 2; ++entry) {
        trigger.OnTriggerEnter(walkerCollider);
        EXPECT_TRUE(box.ActiveSelf()) << entry;
        EXPECT_FALSE(text.Text().empty());
        Advance(4.1);
        EXPECT_FALSE(box.ActiveSelf());
    }
}

}  // namespace
}  // namespace greyfen
