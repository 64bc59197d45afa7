// The quest views over a running main quest: the main-quest panel's texts and its claim, the task list's main
// part, the marker's place, and the NPC's use that opens the dialogue whose end moves the quest on. No texts are
// loaded, so every text shows as its key.
#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/popups/messenger.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/item_slot.h"
#include "inventory/usable_item_slot.h"
#include "model/items/item_database.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "quests/main_quests/main_quest_fixture.h"
#include "quests/main_quests/quest_info.h"
#include "quests/main_quests/steps/claim_reward_quest_step.h"
#include "quests/main_quests/steps/talk_to_npc_quest_step.h"
#include "ui/quests/exclamation_mark.h"
#include "ui/quests/main_quest_panel.h"
#include "ui/quests/mini_task_panel.h"
#include "ui/quests/quest_dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

/// Quest "Q" (part 2, 100 experience and 50 rubles, 1 and 7 more for its optional part): talk with the snork, with
/// an optional step that begins with it, then claim the reward, which needs two free bag cells.
class QuestHudTest : public testing_support::MainQuestTest {
protected:
    QuestHudTest() {
        const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json",
            "DialogueID": 3, "ToDoDescriptionKey": "TalkTo", "DescriptionNamekey": "QTalk", "HasAdditionalStep": true})");
        const auto claim = Step("claim", R"({"type": "ClaimRewardQuestStep", "DescriptionNamekey": "QClaim"})");
        const auto bed = Step("bed", R"({"type": "DoActionQuestStep", "IsAdditionalQuest": true,
            "actionType": "CreateBed", "ToDoDescriptionKey": "Bed"})");
        Quest("q", "Q", {talk, claim},
              R"("Name": "Q", "QuestPart": 2, "ExpirienceReward": 100, "BrubleReward": 50,
                 "AdditionalExpirienceReward": 1, "AdditionalNeuroReward": 7, "SlotsNeeded": 2,
                 "AdditionalQuestSteps": [")" +
                  bed + R"("])");
    }

    /// The quest started, with its talk step under way.
    void Started() {
        Manager();
        Advance(2.5);
        ASSERT_NE(manager->CurrentMainQuest(), nullptr);
        ASSERT_NE(dynamic_cast<TalkToNpcQuestStep*>(manager->GetCurrentMainStepInChildren()), nullptr);
    }
    MainQuestPanel& Panel() {
        auto& root = scene_->CreateObject("Main");
        root.SetActive(false);
        auto& panel = root.AddComponent<MainQuestPanel>();
        for (engine::Ref<engine::UiText>* text :
             {&panel.QuestName, &panel.QuestPartName, &panel.QuestDescription, &panel.MainToDoText,
              &panel.AdditionalToDoText, &panel.MainRewardText, &panel.AdditionalRewardText})
            *text = root.CreateChild("Text").AddComponent<engine::UiText>();
        panel.claimRewardButton = root.CreateChild("Claim");
        root.SetActive(true);
        return panel;
    }
    ExclamationMark& Mark() {
        auto& root = scene_->CreateObject("Mark");
        auto& mark = root.AddComponent<ExclamationMark>();
        mark.spriteRenderer = root.CreateChild("Sign").AddComponent<engine::SpriteRenderer>();
        mark.minimapIcon = root.CreateChild("Icon").AddComponent<engine::SpriteRenderer>();
        return mark;
    }
    /// Leaves that many bag cells free, the last ones.
    void FillBag(int freeCells) {
        std::vector<ItemSlot*> cells;
        for (ItemSlot* cell : inventory->ItemSlots())
            if (!dynamic_cast<UsableItemSlot*>(cell)) cells.push_back(cell);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool filled = i + static_cast<std::size_t>(freeCells) < cells.size();
            cells[i]->SetItem(filled ? ItemDatabase::GetItemCopy("vest") : nullptr);
            cells[i]->SetAmount(filled ? 1 : 0);
        }
        ASSERT_EQ(character->InventorySystemController->CalculateFreeSlots(), freeCells);
    }
    static std::string Text(const engine::Ref<engine::UiText>& text) { return text->Text(); }
};

TEST_F(QuestHudTest, ThePanelShowsTheCurrentQuestAndNoQuestWhenThereIsNone) {
    Manager();
    MainQuestPanel& panel = Panel();
    EXPECT_EQ(Text(panel.QuestName), "MainQuest.NoCurrentQuest");
    EXPECT_EQ(Text(panel.MainToDoText), "");
    EXPECT_EQ(Text(panel.MainRewardText), "");

    Advance(2.5);
    ASSERT_NE(manager->CurrentMainQuest(), nullptr);
    panel.RefreshMainQuestPanel();
    const QuestStep& talk = *manager->GetCurrentMainStepInChildren();
    const QuestStep& bed = *manager->GetCurrentAdditionalStepInChildren();
    EXPECT_EQ(Text(panel.QuestName), "[MainQuest.Q]");
    EXPECT_EQ(Text(panel.QuestPartName), "MainQuest.Part 2 [MainQuest.QPart2]");
    EXPECT_EQ(Text(panel.QuestDescription), "MainQuest.QTalk");
    EXPECT_EQ(Text(panel.MainToDoText),
              "1. <color=yellow>MainQuest.MainObjective:</color> " + talk.ComposeDescription());
    EXPECT_EQ(Text(panel.AdditionalToDoText),
              "<color=green>MainQuest.AdditionalObjective:</color> " + bed.ComposeDescription());
    EXPECT_EQ(Text(panel.MainRewardText), "<color=cyan>Exp: 100</color> <color=lime>฿: 50 </color>");
    EXPECT_EQ(Text(panel.AdditionalRewardText), "<color=cyan>Exp: 1</color> <color=yellow>Ⓝ: 7 </color>");
    EXPECT_FALSE(panel.claimRewardButton->ActiveSelf()) << "a talk is no claim";
}

// With a second quest under way, the panel shows only the current quest's own objectives: once its step is gone
// the other quest's step does not take its place.
TEST_F(QuestHudTest, ThePanelNeverShowsAnotherQuestsStep) {
    const auto other = Step("other", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/zombie.json",
        "DialogueID": 4, "ToDoDescriptionKey": "Other", "DescriptionNamekey": "QOther"})");
    Quest("r", "R", {other}, R"("Name": "R", "QuestPart": 1)");
    Started();
    const MainQuest& current = *manager->CurrentMainQuest();
    const std::string otherId = current.Id() == "Q" ? "R" : "Q";
    ASSERT_NE(MainStep(otherId), nullptr) << "both quests are under way";
    MainStep(current.Id())->Owner().Destroy();
    Frame();
    ASSERT_NE(manager->GetCurrentMainStepInChildren(), nullptr) << "the manager falls back to the other step";

    MainQuestPanel& panel = Panel();
    EXPECT_EQ(Text(panel.QuestName), "[MainQuest." + current.Info->Name + "]");
    EXPECT_EQ(Text(panel.QuestDescription), "");
    EXPECT_EQ(Text(panel.MainToDoText), "");
}

// With one free cell where the quest needs two, the claim says so and claims nothing; with two it claims, and the
// quest, whose claim was its last step, is finished.
TEST_F(QuestHudTest, ClaimingNeedsTheQuestsFreeCells) {
    Messenger::ResetForTests();
    folder.Write("templates/popups/info.json", R"({"components": [{"type": "Message", "name_": "Title#UiText",
        "infoDesc": "Text#UiText"}], "children": [{"name": "Title", "components": [{"type": "UiText"}]},
        {"name": "Text", "components": [{"type": "UiText"}]}]})");
    auto& popups = scene_->CreateObject("Messenger");
    popups.SetActive(false);
    Messenger& messenger = popups.AddComponent<Messenger>();
    messenger.messageInfo = "templates/popups/info.json";
    popups.SetActive(true);
    Started();
    QuestEvents& hub = GlobalEvents::QuestEvents();
    hub.SendOnCreatureTalk(&Creature("Snork"));
    ASSERT_NE(dynamic_cast<ClaimRewardQuestStep*>(manager->GetCurrentMainStepInChildren()), nullptr);
    MainQuestPanel& panel = Panel();
    EXPECT_TRUE(panel.claimRewardButton->ActiveSelf());

    FillBag(1);
    panel.TakeReward();
    ASSERT_EQ(popups.ChildCount(), 1U);
    const std::string said = popups.Child(0).Child(1).GetComponent<engine::UiText>()->Text();
    EXPECT_EQ(said, "2 MainQuest.FreeSlotsNeeded");
    EXPECT_EQ(QuestOf("Q").State, MainQuestState::IN_PROGRESS);
    Advance(0.2);
    EXPECT_TRUE(panel.Owner().ActiveSelf()) << "the panel is shown again after its refresh";

    FillBag(2);
    panel.TakeReward();
    EXPECT_EQ(QuestOf("Q").State, MainQuestState::FINISHED);
    EXPECT_FALSE(panel.claimRewardButton->ActiveSelf());
    Messenger::ResetForTests();
}

TEST_F(QuestHudTest, TheTaskListShowsTheMainAndOptionalObjectivesAboveTheSideQuests) {
    auto& root = scene_->CreateObject("Tasks");
    auto& tasks = root.AddComponent<MiniTaskPanel>();
    tasks.UpdateAllQuests({}, {});
    EXPECT_EQ(tasks.Text(), "") << "no quest, no text";
    Started();
    tasks.UpdateAllQuests({}, {});
    EXPECT_EQ(tasks.Text(), manager->GetCurrentMainStepInChildren()->ComposeDescription() +
                                "\n(MainQuest.Additional) " +
                                manager->GetCurrentAdditionalStepInChildren()->ComposeDescription() + "\n\n");
}

// The marker stands 6 units over the NPC that the step wants talked to, and follows it; without that NPC in the
// scene it stays hidden, and it finds the NPC when it comes later, as a sector's people come online.
TEST_F(QuestHudTest, TheMarkerStandsOverTheStepsNpc) {
    ExclamationMark& mark = Mark();
    Started();
    Advance(0.6);
    EXPECT_FALSE(mark.Shown()) << "the snork is not in the scene";

    NPC& snork = Creature("Snork");
    snork.Owner().SetPosition({3, 4});
    Creature("Zombie").Owner().SetPosition({-3, 0});
    Advance(1.1);
    ASSERT_TRUE(mark.Shown()) << "the marker did not look again for the NPC that came";
    EXPECT_EQ(mark.Target(), &snork);
    EXPECT_EQ(mark.spriteRenderer->Owner().Position(), glm::vec2(3, 4 + ExclamationMark::kHeightOverNpc));
    EXPECT_EQ(mark.minimapIcon->Owner().Position(), glm::vec2(3, 4));
    snork.Owner().SetPosition({5, 4});
    Frame();
    EXPECT_EQ(mark.spriteRenderer->Owner().Position(), glm::vec2(5, 4 + ExclamationMark::kHeightOverNpc));

    GlobalEvents::QuestEvents().SendOnCreatureTalk(&snork);  // on to the claim, which has no NPC
    Advance(0.6);
    EXPECT_FALSE(mark.Shown());
}

// Using the NPC that the talk step names opens the dialogue at its conversation; its end finishes the step.
TEST_F(QuestHudTest, UsingTheStepsNpcOpensItsDialogueWhoseEndMovesTheQuestOn) {
    auto& root = scene_->CreateObject("Dialogue");
    root.SetActive(false);
    auto& dialogue = root.AddComponent<QuestDialogue>();
    dialogue.container = root.CreateChild("Window");
    dialogue.container->SetActive(false);
    root.SetActive(true);
    auto& snork = scene_->CreateObject("Snork");
    snork.SetActive(false);
    auto& unit = snork.AddComponent<Humanoid>();
    unit.EntityName = "Snork";
    auto& equipment = snork.AddComponent<NPCEquipment>();
    equipment.Humanoid = &unit;
    equipment.isDecorativeNpc = true;
    Started();

    equipment.Use(character);
    ASSERT_TRUE(dialogue.IsOpen());
    EXPECT_EQ(dialogue.DialogueKey(), "MainQuest.Q");
    EXPECT_EQ(dialogue.currentDialogueID, 3);
    dialogue.PressFirst();  // the only speech: its answer ends the talk
    EXPECT_FALSE(dialogue.IsOpen());
    EXPECT_NE(dynamic_cast<ClaimRewardQuestStep*>(manager->GetCurrentMainStepInChildren()), nullptr);

    unit.EntityName = "Zombie";
    equipment.Use(character);
    EXPECT_FALSE(dialogue.IsOpen()) << "no talk waits: the NPC trades";
}

}  // namespace
}  // namespace greyfen
