// The task list's side-quest lines: board quests, then faction quests, yellow and red while in progress and green
// once their count is reached. No texts are loaded, so every text shows as its key.
#include "ui/quests/mini_task_panel.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "quests/fractions/fraction.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

// Builds the quest slots directly in a scene and passes them to the panel as two lists, the
// board's and the factions', in the order in which a test adds them.
class MiniTaskPanelTest : public testing_support::EngineTest {
protected:
    MiniTaskPanelTest() {
        auto& root = scene_->CreateObject("Tasks");
        panel_ = &root.AddComponent<MiniTaskPanel>();
        panel_->plate = root.CreateChild("Plate");
        panel_->tasksText = panel_->plate->CreateChild("Text").AddComponent<engine::UiText>();
    }

    // Adds a slot whose quest stands at count out of target. The returned reference lets a test
    // move the count on afterwards. Clearing board_ only takes the slot off the list, as its
    // object remains in the scene.
    Quest& Board(QuestType kind, int count, int target, const std::string& what, const std::string& where = {}) {
        auto& slot = scene_->CreateObject("Board" + std::to_string(board_.size()));
        auto& held = slot.AddComponent<QuestSlot>();
        auto& quest = slot.CreateChild("Quest").AddComponent<Quest>();
        quest.questType = kind;
        quest.CurrentValue = count;
        quest.TargetValue = target;
        quest.TargetNamekey = what;
        quest.LocationNamekey = where;
        held.quest = quest;
        board_.push_back(held);
        return quest;
    }
    // The faction counterpart of Board. Without withFaction the quest keeps no Fraction, which is
    // the state that ends the faction lines.
    QuestFactions& Faction(QuestType kind, int count, int target, const std::string& what, bool withFaction = true) {
        auto& slot = scene_->CreateObject("Faction" + std::to_string(factions_.size()));
        auto& held = slot.AddComponent<QuestFactionsSlot>();
        auto& quest = slot.CreateChild("Quest").AddComponent<QuestFactions>();
        quest.questType = kind;
        quest.currentValue = count;
        quest.targetValue = target;
        quest.targetNamekey = what;
        if (withFaction) quest.fractionType = std::make_shared<Fraction>();
        held.quest = quest;
        factions_.push_back(held);
        return quest;
    }
    // Refreshes the panel from both lists and checks that the text on screen equals the one the
    // panel reports, so tests need to compare only the returned string. A changed count shows only
    // after another call.
    std::string Update() {
        panel_->UpdateAllQuests(board_, factions_);
        EXPECT_EQ(panel_->tasksText->Text(), panel_->Text());
        return panel_->Text();
    }

    MiniTaskPanel* panel_ = nullptr;
    std::vector<engine::Ref<QuestSlot>> board_;
    std::vector<engine::Ref<QuestFactionsSlot>> factions_;
};

TEST_F(MiniTaskPanelTest, NoQuestsShowNoText) {
    // This slot is on the list but holds no quest, so the panel has to pass over it instead of
    // reading through it.
    auto& empty = scene_->CreateObject("Free").AddComponent<QuestSlot>();
    board_.push_back(empty);
    EXPECT_EQ(Update(), "");
    EXPECT_FALSE(panel_->plate->ActiveSelf()) << "no backing without a text";
    Board(QuestType::CreaturesKill, 0, 1, "Snork");
    Update();
    // The plate was hidden by the update before, so this also shows that it comes back once there
    // is a text.
    EXPECT_TRUE(panel_->plate->ActiveSelf());
}

TEST_F(MiniTaskPanelTest, EachKindReadsInYellowAndRedWhileInProgressAndInGreenOnceDone) {
    // The number is the target, not the count or what remains: 2 kills out of 3 show 3.
    const std::string kill = "Quests.Kill <color=yellow>3</color> <color=red>[Creatures.Snork]</color>\n";
    // Once done, the verb and the number share one green span, whereas in progress only the number
    // is coloured and the verb is left plain.
    const std::string killed = "<color=green>Quests.Kill 3</color> <color=green>[Creatures.Snork]</color>\n";
    // A kill tied to a location adds a second line in which only the place is coloured. A story
    // quest differs from a plain kill by its white number, and its finished form is the same.
    const struct {
        QuestType kind;
        std::string target;
        std::string inProgress;
        std::string done;
    } cases[] = {
        {QuestType::CreaturesKill, "Snork", kill, killed},
        {QuestType::CreaturesKillOnLocation, "Snork",
         kill + "Quests.OnLocation <color=yellow>[Location.Sector12]</color>.\n",
         killed + "Quests.OnLocation <color=green>[Location.Sector12]</color>.\n"},
        {QuestType::ArtifactSearch, "Lantern",
         "Quests.Find <color=yellow>3</color> <color=red>[Artifact.Lantern]</color>\n",
         "<color=green>Quests.Find 3</color> <color=green>[Artifact.Lantern]</color>\n"},
        {QuestType::StoryQuest, "Snork", "Quests.Kill <color=white>3</color> <color=red>[Creatures.Snork]</color>\n",
         killed},
    };
    for (const auto& test : cases) {
        // Every case gets a location, but only CreaturesKillOnLocation may print it, so the other
        // kinds also show that it is ignored.
        Quest& quest = Board(test.kind, 2, 3, test.target, "Sector12");
        EXPECT_EQ(Update(), test.inProgress) << static_cast<int>(test.kind);
        // Reaching the target exactly is enough: 3 of 3 turns the line green.
        quest.CurrentValue = 3;
        EXPECT_EQ(Update(), test.done) << static_cast<int>(test.kind);
        // Takes the finished quest off the list, so the next case's text holds its own lines only.
        board_.clear();
    }
}

// The board's quests come first, in slot order, then the factions'; a faction quest is done by its kills alone,
// however few of the trophies it also asks for are carried.
TEST_F(MiniTaskPanelTest, BoardQuestsComeBeforeFactionQuestsWhichAreDoneByTheirKillsAlone) {
    // All 20 kills are made but only 10 of the 20 trophies are carried, and the line is still
    // expected in green.
    Faction(QuestType::CreaturesKill, 20, 20, "Hound").targetItemValue = 20;
    factions_.back()->quest->currentItemValue = 10;
    // The board quests are created after the faction quest, so the expected order cannot come from
    // the order of creation.
    Board(QuestType::CreaturesKill, 0, 1, "Snork");
    Board(QuestType::ArtifactSearch, 1, 2, "Lantern");
    EXPECT_EQ(Update(),
              "Quests.Kill <color=yellow>1</color> <color=red>[Creatures.Snork]</color>\n"
              "Quests.Find <color=yellow>2</color> <color=red>[Artifact.Lantern]</color>\n"
              "<color=green>Quests.Kill 20</color> <color=green>[Creatures.Hound]</color>\n");
}

// A faction quest whose faction did not survive a restart ends the faction lines until the save restores it.
TEST_F(MiniTaskPanelTest, AFactionQuestWithoutItsFactionEndsTheFactionLines) {
    Faction(QuestType::CreaturesKill, 0, 5, "Boar");
    Faction(QuestType::CreaturesKill, 0, 5, "Flesh", false);
    // Hound has its faction and would show if the panel merely skipped Flesh. Its absence proves
    // that the walk stops at the first quest without a faction, while Boar, which comes before it,
    // is kept.
    Faction(QuestType::CreaturesKill, 0, 5, "Hound");
    EXPECT_EQ(Update(), "Quests.Kill <color=yellow>5</color> <color=red>[Creatures.Boar]</color>\n");
}

}  // namespace
}  // namespace greyfen
