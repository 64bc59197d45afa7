/*
 * Drives the main quest manager through the global quest events and checks the quests, the step
 * objects below the manager, the stored records and what the character is paid. Step templates and
 * quest definitions, and any stored records, have to be written before Manager() is called, since
 * the manager reads them when it starts. Quests without a record begin with the start check two
 * seconds later, so tests that need a running quest advance a little past that before sending
 * events. Results are read twice over where it matters: from the live quest and from the JSON kept
 * in the settings under the quest's id.
 */
#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/popups/message.h"
#include "core/popups/messenger.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "model/items/item.h"
#include "quests/main_quests/main_quest_fixture.h"
#include "quests/main_quests/quest_info.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

using testing_support::MainQuestTest;
using State = MainQuestState;

// The handler is a plain function without a context, so its count lives at file level; the test
// that uses it sets it to zero first.
int tasksChanged = 0;
void CountTasksChanged() { ++tasksChanged; }

/// With a messenger whose information popup shows its text in its one child.
class MainQuestPopupsTest : public MainQuestTest {
protected:
    // This runs before the base destructor destroys the manager, so the messenger is already reset
    // when the quests go.
    ~MainQuestPopupsTest() override { Messenger::ResetForTests(); }
    Messenger& OpenPopups() {
        folder.Write("templates/popups/test_info.json",
                     R"({"name": "InfoPopup", "components": [{"type": "Message", "infoDesc": "Text"}],
                         "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]})");
        // Clears an instance that an earlier test may have left, before the new messenger is made.
        Messenger::ResetForTests();
        auto& popups = scene_->CreateObject("Popups").AddComponent<Messenger>();
        popups.messageInfo = "templates/popups/test_info.json";
        return popups;
    }
};

TEST(MainQuestDataTest, TheRecordKeepsItsKeysInTheStoredOrderAndReadsBack) {
    MainQuestData data;
    data.mainQuestState = State::IN_PROGRESS;
    data.questStepIndex = 2;
    // The middle step has no state yet. It must be kept as an empty string and not dropped,
    // because the position in the list tells which step a state belongs to.
    data.questStepStates = {MainQuestStepState("True"), MainQuestStepState(), MainQuestStepState("False")};
    data.additionalQuestStepStates = {MainQuestStepState("Delivered")};
    data.hasAdditionalStepInitiallized = true;
    // The text is compared character by character, so key names, their order and the numbers of
    // the states are fixed: IN_PROGRESS is written as 2. Fields that were not set are written too,
    // as 0. Renaming a key, even the oddly spelt last one, would make stored records unreadable in
    // part.
    EXPECT_EQ(data.ToJson(),
              R"({"mainQuestState":2,"questStepIndex":2,"questStepStates":[{"state":"True"},{"state":""},)"
              R"({"state":"False"}],"additionalMainQuestState":0,"additionalQuestStepIndex":0,)"
              R"("additionalQuestStepStates":[{"state":"Delivered"}],"hasAdditionalStepInitiallized":true})");
    const MainQuestData back = MainQuestData::FromJson(data.ToJson());
    EXPECT_EQ(back.mainQuestState, State::IN_PROGRESS);
    EXPECT_EQ(back.questStepIndex, 2);
    ASSERT_EQ(back.questStepStates.size(), 3u);
    EXPECT_EQ(back.questStepStates[2].state, "False");
    EXPECT_EQ(back.additionalQuestStepStates.at(0).state, "Delivered");
    EXPECT_TRUE(back.hasAdditionalStepInitiallized);
    // In turn: cut-off text, an array in place of an object, a number that is no state, a number
    // in place of a list and a text in place of an index. Reading must throw for each, which is
    // what lets the manager notice a bad record and start that quest afresh.
    for (const char* broken :
         {"{", "[]", R"({"mainQuestState": 9})", R"({"questStepStates": 3})", R"({"questStepIndex": "one"})"})
        EXPECT_ANY_THROW(MainQuestData::FromJson(broken)) << broken;
}

TEST_F(MainQuestTest, TheStartCheckStartsWhatTheCharacterMayStartTwoSecondsLater) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    // The fixture's character has level 3, so A sits exactly on its limit and may start, while D
    // wants one level more. B and C are held back by one condition each, so each refusal has a
    // single cause.
    Quest("a", "A", {talk}, R"("PlayerLevelRequirement": 3)");
    Quest("b", "B", {talk}, R"("questPrerequisites": ["quests/a.json"])");
    Quest("c", "C", {talk}, R"("IsNotAvailable": true)");
    Quest("d", "D", {talk}, R"("PlayerLevelRequirement": 4)");
    Manager();
    EXPECT_EQ(QuestOf("A").State, State::REQUIREMENTS_NOT_MET);
    // The two advances bracket the delay: nothing at about 1.9 seconds, started at about 2.1.
    Advance(1.9);
    EXPECT_EQ(QuestOf("A").State, State::REQUIREMENTS_NOT_MET);
    Advance(0.2);
    EXPECT_EQ(QuestOf("A").State, State::IN_PROGRESS);
    EXPECT_EQ(manager->CurrentMainQuest(), &QuestOf("A"));
    ASSERT_NE(MainStep("A"), nullptr);
    EXPECT_EQ(MainStep("A")->Owner().Parent(), &manager->Owner());
    EXPECT_EQ(QuestOf("B").State, State::REQUIREMENTS_NOT_MET) << "its prerequisite is not finished";
    EXPECT_EQ(QuestOf("C").State, State::REQUIREMENTS_NOT_MET) << "not available to the start check";
    EXPECT_EQ(QuestOf("D").State, State::REQUIREMENTS_NOT_MET) << "level 4 wanted";
    EXPECT_EQ(nlohmann::json::parse(Stored("A"))["mainQuestState"], 2);

    // A second start report does not make the step twice.
    GlobalEvents::QuestEvents().StartQuest("A");
    // The quest is already in progress, so the repeated report must leave the one step object
    // alone.
    EXPECT_EQ(Steps("A").size(), 1u);
}

TEST_F(MainQuestTest, AQuestRunsStepByStepAndPaysOnceThenStartsTheNextOneEvenIfUnavailable) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    const auto claim = Step("claim", R"({"type": "ClaimRewardQuestStep"})");
    Quest("a", "A", {talk, claim},
          R"("NextQuest": "quests/b.json", "BrubleReward": 100, "ExpirienceReward": 20, "NeuroReward": 5,
             "AdditionalBrubleReward": 50, "rewardItems": ["items/medkit.json"])");
    // B is closed to the start check and also waits for A. It can therefore only begin as the
    // NextQuest of A, once A is finished.
    Quest("b", "B", {talk}, R"("questPrerequisites": ["quests/a.json"], "IsNotAvailable": true)");
    Manager();
    Advance(2.1);
    NPC& snork = Creature("Snork");
    NPC& zombie = Creature("Zombie");
    const float rubles = stats->Bruble.Value();
    const int exp = stats->Exp();

    GlobalEvents::QuestEvents().SendOnCreatureTalk(&zombie);
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 0) << "another kind of creature";
    GlobalEvents::QuestEvents().SendOnCreatureTalk(&snork);
    // If the second talk still reached the finished step, the quest would advance twice and skip
    // the claim step. The index of 1 below rules that out.
    GlobalEvents::QuestEvents().SendOnCreatureTalk(&snork);  // the same frame: the step has gone already
    // Finished step objects leave at the end of a frame; after it just the claim step remains
    // under the manager.
    Frame();
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 1);
    ASSERT_EQ(Steps("A").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Stored("A"))["questStepStates"][0]["state"], "True");

    GlobalEvents::QuestEvents().SendOnRewardClaimed();
    EXPECT_EQ(QuestOf("A").State, State::FINISHED);
    // The base of 100 and the additional 50 are both paid here, because quest A has no additional
    // steps that could be left undone.
    EXPECT_EQ(stats->Bruble.Value(), rubles + 150) << "no additional step: the additional part counts as done";
    EXPECT_EQ(stats->Exp(), exp + 20);
    EXPECT_EQ(inventory->FindAllItems("medkit"), 1);
    EXPECT_EQ(manager->CurrentMainQuest(), &QuestOf("B")) << "the next quest started at once";
    EXPECT_EQ(QuestOf("B").State, State::IN_PROGRESS);

    // A finish report for a quest that is already finished must not pay again, whatever its flag
    // says.
    GlobalEvents::QuestEvents().FinishQuest("A", true);
    EXPECT_EQ(stats->Bruble.Value(), rubles + 150) << "paid once";
}

TEST_F(MainQuestTest, TheWholeRewardIsInTheCharactersFileWhenTheQuestIsStoredAsFinished) {
    const auto claim = Step("claim", R"({"type": "ClaimRewardQuestStep"})");
    Quest("a", "A", {claim}, R"("BrubleReward": 100, "ExpirienceReward": 20, "rewardItems": ["items/medkit.json"])");
    Manager();
    Advance(2.1);
    const int exp = stats->Exp();
    GlobalEvents::QuestEvents().SendOnRewardClaimed();
    ASSERT_EQ(QuestOf("A").State, State::FINISHED);
    ASSERT_EQ(nlohmann::json::parse(Stored("A"))["mainQuestState"], static_cast<int>(State::FINISHED));
    // A kill here: the file holds what the claim paid.
    const auto file = greyfen::SaveLoad::ReadSaveText(data.ReadText(greyfen::SaveLoad::GetSaveFilePath("Tester")));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->exp, exp + 20);
    int medkits = 0;
    // The stored inventory may be absent, and its cells may be empty, hence the empty list as
    // fallback and the test of each entry. Stack counts are added up, not cells.
    for (const auto& entry : file->inventory.value_or(greyfen::SessionData::ItemList::value_type{}))
        if (entry && entry->Id == "medkit") medkits += entry->count;
    EXPECT_EQ(medkits, 1);
}

TEST_F(MainQuestTest, TheAdditionalPartPaysOnlyWhenItsOwnStepIsFinishedAndItIsStoredAtOnce) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "HasAdditionalStep": true,
                                       "NpcToTalkTo": "templates/npcs/snork.json"})");
    const auto claim = Step("claim", R"({"type": "ClaimRewardQuestStep"})");
    const auto bed =
        Step("bed", R"({"type": "DoActionQuestStep", "IsAdditionalQuest": true, "actionType": "CreateBed"})");
    const auto door = Step("door", R"({"type": "DoActionQuestStep", "IsAdditionalQuest": true, "actionType": "Open"})");
    // Both quests use the same main steps and rewards and differ only in the action of their bonus
    // step, so one reported action can finish the bonus of A without that of B.
    for (const auto& [id, additional] : {std::pair{"A", bed}, std::pair{"B", door}})
        Quest(id, id, {talk, claim},
              R"("AdditionalQuestSteps": [")" + additional + R"("], "BrubleReward": 100, "AdditionalBrubleReward": 50,
                 "additionalRewardItems": ["items/vodka.json"])");
    Manager();
    Advance(2.1);
    // Both started; each made its own additional step and stored that before anything else changed.
    for (const char* id : {"A", "B"}) {
        ASSERT_NE(AdditionalStep(id), nullptr) << id;
        EXPECT_TRUE(QuestOf(id).additionalQuestInitialized);
        EXPECT_EQ(nlohmann::json::parse(Stored(id))["hasAdditionalStepInitiallized"], true);
    }
    const float rubles = stats->Bruble.Value();
    // The event goes to the steps of both quests; "CreateBed" matches the bonus of A, while the
    // step of B waits for "Open".
    GlobalEvents::QuestEvents().SendOnActionPerformed(ActionType::CreateBed);  // A's bonus step only
    ASSERT_TRUE(AdditionalStep("A")->IsFinished);
    ASSERT_FALSE(AdditionalStep("B")->IsFinished);

    // B first: A's finished bonus step does not pay B's bonus.
    GlobalEvents::QuestEvents().AdvanceQuest("B");
    // The first advance ends the talk and the second ends the claim, the last step, which finishes
    // the quest.
    GlobalEvents::QuestEvents().AdvanceQuest("B");
    EXPECT_EQ(QuestOf("B").State, State::FINISHED);
    EXPECT_EQ(stats->Bruble.Value(), rubles + 100);
    EXPECT_EQ(inventory->FindAllItems("vodka"), 0);
    // Finishing B touched only B's steps; A goes on and is current.
    EXPECT_TRUE(Steps("B").empty());
    // Quest A still has its talk and its finished bonus step; the latter stays until the quest
    // ends, as the bonus depends on it.
    EXPECT_EQ(Steps("A").size(), 2u);
    EXPECT_EQ(manager->CurrentMainQuest(), &QuestOf("A"));

    GlobalEvents::QuestEvents().AdvanceQuest("A");
    GlobalEvents::QuestEvents().AdvanceQuest("A");
    EXPECT_EQ(QuestOf("A").State, State::FINISHED);
    // B paid 100 and A pays 100 + 50, which makes 250 in total; the one vodka comes from the bonus
    // of A.
    EXPECT_EQ(stats->Bruble.Value(), rubles + 250);
    EXPECT_EQ(inventory->FindAllItems("vodka"), 1);
}

TEST_F(MainQuestPopupsTest, WithoutItsAdditionalStepFinishedAQuestPaysTheBaseAndRewardsThatDoNotFitLieAtTheFeet) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "HasAdditionalStep": true,
                                       "NpcToTalkTo": "templates/npcs/snork.json"})");
    const auto bed =
        Step("bed", R"({"type": "DoActionQuestStep", "IsAdditionalQuest": true, "actionType": "CreateBed"})");
    Quest("a", "A", {talk},
          R"("AdditionalQuestSteps": [")" + bed + R"("], "BrubleReward": 100, "AdditionalBrubleReward": 50,
             "rewardItems": ["items/medkit.json", "items/medkit.json", "items/medkit.json"],
             "additionalRewardItems": ["items/vodka.json"])");
    Messenger& popups = OpenPopups();
    Manager();
    Advance(2.1);
    for (int i = 0; i < 5; ++i) Put(Cell(i), "anvil");  // one bag cell left
    const float rubles = stats->Bruble.Value();
    // The talk is the only main step, so it ends the quest while the bonus step is still open.
    GlobalEvents::QuestEvents().SendOnCreatureTalk(&Creature("Snork"));
    EXPECT_EQ(stats->Bruble.Value(), rubles + 100);
    EXPECT_EQ(inventory->FindAllItems("vodka"), 0);
    EXPECT_EQ(inventory->FindAllItems("medkit"), 1);
    Frame();
    int lying = 0;
    // The sum runs over the containers in the scenes, so it does not matter how many piles the
    // rest was laid in: of three medkits one fits the last cell and two remain.
    for (auto* pile : engine_.Scenes().FindComponents<PlayerContainer>()) lying += pile->FindAllItems("medkit");
    EXPECT_EQ(lying, 2) << "the two that did not fit lie in a pile at the character's feet";
    ASSERT_EQ(popups.Owner().ChildCount(), 1u);
    const auto* message = popups.Owner().Child(0).GetComponent<Message>();
    ASSERT_NE(message, nullptr);
    // The popup counts all three medkits, wherever they ended up, and names neither the additional
    // 50 nor the vodka.
    EXPECT_EQ(message->infoDesc->Text(),
              "MainQuest.YouGet\n\n\n<color=lime>฿100</color>\n\n<color=#008ABA>Consumable.medkit</color>(3)\n\n")
        << "what was paid, at the feet too, and not the additional rewards";
}

TEST_F(MainQuestPopupsTest, AStepsStartMessageIsReadBeforeThatOfTheBonusItBegins) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "HasAdditionalStep": true,
                                       "StartMessageNamekey": "Job", "NpcToTalkTo": "templates/npcs/snork.json"})");
    const auto bed = Step("bed", R"({"type": "DoActionQuestStep", "IsAdditionalQuest": true,
                                     "StartMessageNamekey": "Bonus", "actionType": "CreateBed"})");
    Quest("a", "A", {talk}, R"("AdditionalQuestSteps": [")" + bed + R"("])");
    Messenger& popups = OpenPopups();
    Manager();
    Advance(2.5);
    // The popup on top, the last drawn, is the one read first.
    std::vector<std::string> read;
    // The children are walked from last to first. The index is unsigned, so it is compared before
    // it is lowered; a condition of "at least zero" would never end.
    for (std::size_t index = popups.Owner().ChildCount(); index-- > 0;)
        read.push_back(popups.Owner().Child(index).GetComponent<Message>()->infoDesc->Text());
    // The talk begins the bonus step, yet its own message must lie above that of the bonus, so
    // that the player reads the job first.
    EXPECT_EQ(read, (std::vector<std::string>{"MainQuest.Job", "MainQuest.Bonus"}));
}

TEST_F(MainQuestTest, TheRewardPopupListsWhatWasPaidCountedByItem) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    Quest("a", "A", {talk});
    Manager();
    auto medkit = engine::LoadData<Item>(store, "items/medkit.json");
    auto vodka = engine::LoadData<Item>(store, "items/vodka.json");
    // Equal items share one line with their number, whatever their places in the list. The colour
    // goes with the rarity: medkit is defined as rare, vodka names no rarity. Amounts of zero get
    // no line at all.
    EXPECT_EQ(manager->RewardDescription(0, 0, {medkit, vodka, medkit}),
              "MainQuest.YouGet\n\n\n<color=#008ABA>Consumable.medkit</color>(2)\n\n"
              "<color=#C6C6C6>Consumable.vodka</color>(1)\n\n");
    EXPECT_EQ(manager->RewardDescription(150, 5, {}),
              "MainQuest.YouGet\n\n\n<color=lime>฿150</color>\n\n<color=yellow>Ⓝ5</color>\n\n");
}

TEST_F(MainQuestTest, AStoredQuestComesBackWhereItWasAndAnUnreadableRecordRestartsOnlyItsQuest) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    const auto bed =
        Step("bed", R"({"type": "DoActionQuestStep", "IsAdditionalQuest": true, "actionType": "CreateBed"})");
    const auto deliver = Step("deliver", R"({"type": "ItemsToDeliverQuestStep", "IsAdditionalQuest": true,
                                             "itemsToFind": [{"ItemID": "vodka", "Namekey": "vodka"}]})");
    Quest("a", "A", {talk, talk, talk}, R"("AdditionalQuestSteps": [")" + bed + R"("])");
    Quest("b", "B", {talk, talk}, R"("AdditionalQuestSteps": [")" + deliver + R"("])");
    Quest("c", "C", {talk});
    // Records are stored before the manager is made, because it restores its quests at its start
    // without waiting for the start check. Index 2 means that two of the three talks are done and
    // the third is the current step.
    settings.SetString("A",
                       R"({"mainQuestState":2,"questStepIndex":2,"questStepStates":[{"state":"True"},)"
                       R"({"state":"True"},{"state":""}],"additionalMainQuestState":0,"additionalQuestStepIndex":0,)"
                       R"("additionalQuestStepStates":[{"state":"True"}],"hasAdditionalStepInitiallized":true})");
    // This record lacks the key additionalMainQuestState and must still load: the only error
    // expected below is the one for C. Its bonus step was stored as "Delivered", not "True", and
    // has to come back as finished as well.
    settings.SetString("B",
                       R"({"mainQuestState":2,"questStepIndex":1,"questStepStates":[{"state":"True"},)"
                       R"({"state":""}],"additionalQuestStepIndex":0,)"
                       R"("additionalQuestStepStates":[{"state":"Delivered"}],"hasAdditionalStepInitiallized":true})");
    settings.SetString("C", "{broken");
    Manager();
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Failed to load quest with id C"), std::string::npos);

    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 2);
    ASSERT_NE(MainStep("A"), nullptr);
    ASSERT_NE(AdditionalStep("A"), nullptr);
    EXPECT_TRUE(AdditionalStep("A")->IsFinished) << "a finished additional step comes back finished";
    ASSERT_NE(AdditionalStep("B"), nullptr);
    EXPECT_TRUE(AdditionalStep("B")->IsFinished) << "a delivery handed over comes back handed over";
    EXPECT_EQ(QuestOf("C").State, State::REQUIREMENTS_NOT_MET);
    EXPECT_EQ(manager->CurrentMainQuest(), &QuestOf("B")) << "the last quest in progress";
    // The unreadable text was replaced by a record with state 0, so the next run will not stumble
    // over it again.
    EXPECT_EQ(nlohmann::json::parse(Stored("C"))["mainQuestState"], 0) << "stored fresh";

    // With the stored records ignored every quest starts fresh.
    manager->Owner().Destroy();
    // The destroyed manager needs this frame to go; a manager made while another still exists
    // would be taken for a copy and removed.
    Frame();
    auto& object = scene_->CreateObject("Quests");
    // The object is inactive while the flag is changed, since the records are read as soon as the
    // manager starts.
    object.SetActive(false);
    manager = &object.AddComponent<MainQuestManager>();
    manager->LoadQuestState = false;
    object.SetActive(true);
    Frame();
    EXPECT_EQ(QuestOf("A").State, State::REQUIREMENTS_NOT_MET);
    // The start check has not run yet, so a fresh quest has neither a state nor steps, although A
    // was stored as in progress.
    EXPECT_TRUE(Steps("A").empty());
}

TEST_F(MainQuestTest, DeletingAllProgressLeavesNoCurrentQuestAndTellsTheTaskList) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    Quest("a", "A", {talk, talk});
    Manager();
    Advance(2.1);
    ASSERT_NE(manager->CurrentMainQuest(), nullptr);
    // Set to zero after the quest has started, so that only the report caused by the deletion is
    // counted.
    tasksChanged = 0;
    GlobalEvents::OnTasksChanged.Add(&CountTasksChanged);
    manager->DeleteAllQuestsProgress();
    // The event list is global; a handler left in it would go on counting in later tests.
    GlobalEvents::OnTasksChanged.Remove(&CountTasksChanged);
    EXPECT_EQ(manager->CurrentMainQuest(), nullptr);
    EXPECT_EQ(tasksChanged, 1);
    // There must be no current step at once, although the step objects are looked at only after
    // the next frame, when they have left the scene.
    EXPECT_EQ(manager->GetCurrentMainStepInChildren(), nullptr);
    EXPECT_EQ(QuestOf("A").State, State::REQUIREMENTS_NOT_MET);
    EXPECT_FALSE(settings.HasKey("A"));
    Frame();
    EXPECT_TRUE(Steps("A").empty());

    // Deleting one record changes nothing else.
    manager->SaveQuest();
    manager->DeleteQuest(*QuestOf("A").Info);
    EXPECT_FALSE(settings.HasKey("A"));
    EXPECT_EQ(QuestOf("A").State, State::REQUIREMENTS_NOT_MET);
}

TEST_F(MainQuestTest, TwoDefinitionsWithOneIdKeepTheFirst) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    Quest("a", "A", {talk});
    // The second definition has the same id but two steps in place of one, which lets the step
    // count show which of them was kept.
    Quest("b", "A", {talk, talk});
    Manager();
    ASSERT_EQ(manager->Quests().size(), 1u);
    EXPECT_EQ(manager->Quests()[0]->Info->QuestSteps.size(), 1u);
}

TEST_F(MainQuestTest, OneManagerLastsTheRunAndTheCopyOfEachNewGameSceneGoes) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    Quest("a", "A", {talk});
    Manager();
    Advance(2.1);
    // The manager has moved to the lasting scene, so a change of scene does not take the quests
    // with it.
    EXPECT_EQ(&manager->Owner().GetScene(), &engine_.Scenes().LastingScene());
    auto& copy = scene_->CreateObject("Quests again");
    copy.AddComponent<MainQuestManager>();
    // The wait covers a whole start check. If the copy were still alive it would have started A as
    // well, and two steps would be found.
    Advance(2.1);
    EXPECT_EQ(MainQuestManager::Instance(), manager);
    EXPECT_EQ(engine_.Scenes().FindComponents<MainQuestManager>(true).size(), 1u);
    EXPECT_EQ(Steps("A").size(), 1u) << "the copy started nothing";
}

}  // namespace
}  // namespace greyfen
