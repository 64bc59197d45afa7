// The bar's entrance and exit alone: the entrance's two refusals, spoken by its doormen, and the way in that
// charges nothing; both doors wait their first seconds and the exit works once.
#include "core/text/localize.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "online/bar/bar_entry.h"
#include "online/bar/bar_exit.h"
#include "online/bar/bar_hub_fixture.h"
#include "quests/dialogue/dialogue_bubble_npc.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class BarDoorsTest : public BarHubTest {
protected:
    DialogueBubbleNPC& Doorman(const std::string& name) {
        engine::SceneObject& npc = Lasting().CreateObject(name);
        engine::SceneObject& box = npc.CreateChild("Bubble");
        // Hidden at first, so that a shown box later proves that the doorman was made to speak.
        box.SetActive(false);
        auto& bubble = npc.AddComponent<DialogueBubbleNPC>();
        bubble.dialogueBubble = &box.AddComponent<engine::UiRect>();
        bubble.bubbleText = &box.CreateChild("Text").AddComponent<engine::UiText>();
        return bubble;
    }
    // Each call builds a fresh door with its own two doormen, so a refusal from one case cannot
    // show in the next. They live in the lasting scene because a successful entry loads another
    // one.
    BarEntry& Entrance() {
        auto& door = Lasting().CreateObject("BarDoor").AddComponent<BarEntry>();
        door.moveToSceneName = "BarScene";
        door.connectedBubbleDialogue = &Doorman("Guard");
        door.connectedBubbleDialogue2 = &Doorman("Bouncer");
        door.Init(transaction_, inventory_);
        return door;
    }
    static bool Speaks(const DialogueBubbleNPC* bubble, const char* key) {
        return bubble->dialogueBubble->Owner().ActiveSelf() && bubble->bubbleText->Text() == L::Localize(key);
    }
};

TEST_F(BarDoorsTest, TheEntranceRefusesForMoneyOrLevelOrBothAndLetsInFreeOfCharge) {
    struct Case {
        float rubles;
        int level;
        bool money, young;
    };
    // The limits are 50000 rubles and level 30, and both values themselves pass: 49999 is refused
    // for money, 29 for level, and 50000 with 30 gets in below. In the third case both doormen
    // speak at once.
    const Case cases[] = {{49999, 40, true, false}, {50000, 29, false, true}, {10, 5, true, true}};
    for (const Case& c : cases) {
        BarEntry& door = Entrance();
        Advance(4.1);
        stats_->Bruble.SetValue(c.rubles);
        stats_->characterLevel = c.level;
        door.Use(character_);
        Frame();
        EXPECT_EQ(Speaks(door.connectedBubbleDialogue.Get(), "JEvents.ProhibitionMoney"), c.money) << c.rubles;
        EXPECT_EQ(Speaks(door.connectedBubbleDialogue2.Get(), "JEvents.ProhibitionLevel"), c.young) << c.level;
        EXPECT_EQ(changes_, 0);
        Advance(4.1);  // the refusals last four seconds
        EXPECT_FALSE(door.connectedBubbleDialogue->dialogueBubble->Owner().ActiveSelf());
        // A refused door stays active and can be tried again, unlike one that has let the
        // character in.
        EXPECT_TRUE(door.Owner().ActiveSelf());
    }

    BarEntry& door = Entrance();
    Advance(4.1);
    stats_->Bruble.SetValue(50000);
    stats_->characterLevel = 30;
    door.Use(character_);
    door.Use(character_);  // while the items save
    Advance(1);
    // Two uses give one change: the second comes while the first is under way and must not start
    // another load.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(CurrentKey(), "BarScene");
    EXPECT_EQ(StoredScene(), "BarScene");
    EXPECT_FALSE(door.Owner().ActiveSelf());
    // The money is a condition, not a price, so the full sum is still there.
    EXPECT_FLOAT_EQ(stats_->Bruble.Value(), 50000);
    EXPECT_FALSE(Speaks(door.connectedBubbleDialogue.Get(), "JEvents.ProhibitionMoney"));
}

TEST_F(BarDoorsTest, BothDoorsWaitTheirFirstSecondsAndTheExitLeadsOnceToItsSector) {
    // Ten rubles would draw the money refusal, so a silent guard at 3.9 s shows that the door
    // ignored the use.
    stats_->Bruble.SetValue(10);
    BarEntry& entrance = Entrance();
    Advance(3.9);
    entrance.Use(character_);
    Frame();
    EXPECT_FALSE(entrance.connectedBubbleDialogue->dialogueBubble->Owner().ActiveSelf());

    // The character is put in the bar first, so that the Sector_14 read below comes from the exit.
    manager_->SetCurrentLocation(manager_->GetLocationByName("BarScene"));
    auto& exit = Lasting().CreateObject("BarExit").AddComponent<BarExit>();
    exit.moveToSceneName = "Sector14";
    exit.Init(transaction_, inventory_);
    // The exit opens between 2.9 s and 3.1 s: the first use is too early, and the 0.2 s after it
    // carry the clock past the wait.
    Advance(2.9);
    exit.Use(character_);
    Advance(0.2);
    EXPECT_EQ(changes_, 0);
    exit.Use(character_);
    exit.Use(character_);
    Advance(1);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(CurrentKey(), "Sector_14");
    // The scene is stored as Sector14 while the location's key is Sector_14, so the exit has to
    // convert one into the other.
    EXPECT_EQ(StoredScene(), "Sector14");
    EXPECT_EQ(BarExit::LocationKeyOf("Sector13"), "Sector_13");
    EXPECT_EQ(BarExit::LocationKeyOf("Bar"), "Bar");  // too short to hold the mark: left as it is
}

}  // namespace
}  // namespace greyfen
