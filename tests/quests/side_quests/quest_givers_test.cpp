/*
 * Tests how side quests are handed out, through the dialogue of a faction's NPC and through a
 * notice board. The fixture writes a dialogue template with two answers and sets up the dialogue
 * manager, the quest controller and a warden. The tests open a dialogue, let a frame pass, pick an
 * answer by index and then check the quest slots, the inventory and the reputation.
 */
#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/dialogue/dialogue_npc.h"
#include "quests/dialogue/two_answer_dialogue.h"
#include "quests/givers/quest_npc.h"
#include "quests/side_quests/side_quests_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The side quests with the dialogue manager and a small dialogue of two answers.
class QuestGiversTest : public testing_support::SideQuestsTest {
protected:
    QuestGiversTest() {
        RegisterAllComponents();
        engine_.ProjectContext().Bind(store);
        content.Write("templates/test/dialogue.json", testing_support::kTwoAnswerDialogue);
        manager = &scene_->CreateObject("Dialogues").AddComponent<DialogManager>();
        manager->dialogueNpc = "templates/test/dialogue.json";
        MakeController();
        // Created as one of the neutrals, which is why handing in a quest later raises the
        // reputation of "Neutrals".
        warden = &Creature("CampWarden", neutrals);
    }

    // Opens a new faction dialogue and runs a frame before its texts are read. Callers take the
    // new pointer each time, since the texts reflect the state at opening.
    DialogueNpc* Open() {
        DialogueNpc* dialogue = manager->MakeQuestFactions(warden);
        Frame();
        return dialogue;
    }
    std::vector<DialogueNpc*> OpenDialogues() const { return scene_->FindComponents<DialogueNpc>(true); }

    testing_support::ContentFolder content;
    // Must stay below content: members are initialised in the order of declaration, and this one
    // needs content.Root().
    engine::AssetStore store{content.Root()};
    DialogManager* manager = nullptr;
    NPC* warden = nullptr;
};

TEST_F(QuestGiversTest, TheFactionDialogueOffersTakesWithholdsAndPaysOneQuestOfEachFamily) {
    DialogueNpc* dialogue = Open();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Message(), "Quest.CampWarden.GiveQuest0");
    EXPECT_EQ(dialogue->ButtonText(0), "Quests.Name.CleanupOnLocation\nQuestFactions.QuestTake");
    EXPECT_EQ(dialogue->ButtonText(1), "Quests.Name.ArtifactSearch\nQuestFactions.QuestTake");
    dialogue->Answer(0);
    Frame();
    ASSERT_TRUE(FactionSlot(0).HasQuest());
    // The offer was worded with CleanupOnLocation, but the quest taken carries the key Hunting,
    // which the reward button shows later.
    EXPECT_EQ(FactionSlot(0).quest->questNamekey, "Hunting");

    // Under way: no answer for hunts, so no second hunt of this faction.
    dialogue = Open();
    // Hiding an answer does not renumber the others, so the artifact search is still answer 1.
    EXPECT_FALSE(dialogue->ButtonShown(0));
    EXPECT_TRUE(dialogue->ButtonShown(1));
    dialogue->Answer(1);
    Frame();
    ASSERT_TRUE(FactionSlot(1).HasQuest());

    // Done, its trophies carried: the answer hands it in; the dialogue counts the bag afresh when it opens.
    QuestFactions& hunt = *FactionSlot(0).quest;
    // Sets the progress straight to its goal in place of actual hunting.
    hunt.currentValue = hunt.targetValue;
    Carry("RatPelt", hunt.targetItemValue);
    dialogue = Open();
    EXPECT_EQ(dialogue->ButtonText(0), "Quests.Name.Hunting\nQuestFactions.QuestReward");
    EXPECT_FALSE(dialogue->ButtonShown(1));
    dialogue->Answer(0);
    EXPECT_FALSE(FactionSlot(0).HasQuest());
    EXPECT_EQ(Reputation("Neutrals"), 1);
    // Exactly targetItemValue pelts were carried, so handing in the quest leaves none.
    EXPECT_EQ(inventory->FindAllItems("RatPelt"), 0);
}

TEST_F(QuestGiversTest, UsingTheGiverAgainReplacesTheOpenDialogueSoItsAnswersCannotBeTakenTwice) {
    auto& object = warden->Owner().CreateChild("Quests");
    auto& giver = object.AddComponent<QuestNPC>();
    giver.npc = warden;
    giver.Use(nullptr);
    Frame();
    DialogueNpc* first = scene_->FindComponent<DialogueNpc>(true);
    ASSERT_NE(first, nullptr);
    giver.Use(nullptr);
    Frame();
    const auto open = OpenDialogues();
    ASSERT_EQ(open.size(), 1U);
    // Compares addresses only; the first dialogue has been replaced and must not be read any more.
    EXPECT_NE(open[0], first);
    open[0]->Answer(0);
    Frame();
    // The count falls as quests are taken: one answer leaves 2 here, and a full board gives 0 in
    // the next test.
    EXPECT_EQ(controller->GetFactionsQuestsCount(), 2);
}

TEST_F(QuestGiversTest, TheNoticeBoardAddsABoardQuestAndSaysSoOnlyWhenASlotWasFree) {
    // No npc is set here, unlike for the warden's giver, and using it opens the board's own
    // message with a single answer.
    auto& board = scene_->CreateObject("NoticeBoard").AddComponent<QuestNPC>();
    board.Use(nullptr);
    Frame();
    DialogueNpc* dialogue = scene_->FindComponent<DialogueNpc>(true);
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Message(), "Quests.NoticeBoard");
    EXPECT_FALSE(dialogue->ButtonShown(1));
    dialogue->Answer(0);
    EXPECT_TRUE(Board(0).HasQuest());
    // The answer filled the first slot and these two calls fill the others, so the fourth attempt
    // finds none free and returns false.
    EXPECT_TRUE(board.AddQuest());
    EXPECT_TRUE(board.AddQuest());
    EXPECT_FALSE(board.AddQuest());
    EXPECT_EQ(controller->GetQuestsCount(), 0);
}

}  // namespace
}  // namespace greyfen
