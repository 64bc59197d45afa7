/*
 * Checks that side quests outlive the scene that holds them. Board quests live as JSON text in the
 * device settings; faction quests are also listed in the session's save record. A test fills slots
 * through the fixture, saves what it changed by hand, tears the scene down with NewScene and looks
 * at the slots of the next controller. Slots load while MakeController runs, so whatever a test
 * wants read must be stored before that call.
 */
#include "quests/side_quests/side_quests_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace greyfen {
namespace {

using testing_support::SideQuestsTest;

class QuestSlotsStoreTest : public SideQuestsTest {
protected:
    /// The scene ends and a new one starts with the same settings and save record, as after travel or a restart.
    void NewScene(bool restart) {
        controller->Owner().Destroy();
        // MakeController creates another "Window", so the old one is removed first and a frame
        // runs in between. Slot references taken earlier must not be used afterwards.
        scene_->Find("Window")->Destroy();
        Frame();
        // The settings text alone does not bring a quest's faction back after a restart;
        // QuestFactions bridges a plain scene change with state kept for the run, and clearing
        // that is what makes this a restart.
        if (restart) QuestFactions::ForgetRunReferences();
        MakeController();
    }
};

TEST_F(QuestSlotsStoreTest, ASlotIsStoredUnderItsParentItsNameAndTheCharacter) {
    MakeController();
    auto& board = scene_->CreateObject("Board");
    auto& slot = board.CreateChild("3").AddComponent<QuestSlot>();
    EXPECT_EQ(slot.SlotKey(), "Board3Ann");
    // The accessor counts from zero while the slot objects are named from one, hence index 1 and
    // "Factions2Ann".
    EXPECT_EQ(FactionSlot(1).SlotKey(), "Factions2Ann");
}

TEST_F(QuestSlotsStoreTest, BoardQuestsComeBackFromTheSettingsWithTheirProgress) {
    MakeController();
    Quest& order = GiveBoard(QuestType::ExpensiveOrder, "Coil", 1, "", 80, 25);
    (void)order;
    Quest& hunt = GiveBoard(QuestType::CreaturesKillOnLocation, "Flesh", 4, "Sector6", 900, 70);
    hunt.CurrentValue = 2;
    // The progress was changed after the quest had been placed, so it has to be saved by hand.
    Board(1).Save();
    EXPECT_EQ(settings.GetString("Board2Ann"),
              R"({"QuestType":1,"QuestNamekey":"","CurrentValue":2,"TargetValue":4,"TargetNamekey":"Flesh",)"
              R"("LocationNamekey":"Sector6","rewardMoney":900,"rewardExp":70})");

    NewScene(true);
    ASSERT_TRUE(Board(1).HasQuest());
    EXPECT_EQ(Board(1).quest->CurrentValue, 2);
    EXPECT_EQ(Board(1).quest->questType, QuestType::CreaturesKillOnLocation);
    EXPECT_EQ(Board(0).quest->questType, QuestType::ExpensiveOrder);
    EXPECT_FALSE(Board(2).HasQuest());
    EXPECT_FALSE(Board(2).Owner().ActiveSelf());
    EXPECT_EQ(Board(1).progress->Text(), "Quests.Progress: 2/4");
}

TEST_F(QuestSlotsStoreTest, AfterARestartTheSaveRecordGivesFactionQuestsTheirFactionBack) {
    LoadResources::fractions() = {neutrals, scientists};
    MakeController();
    QuestFactions& hunt = GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Flesh", 20, "RatPelt");
    hunt.currentValue = 7;
    FactionSlot(0).Save();
    GiveFaction(scientists, QuestType::ArtifactSearch, "ArtifactSearch", "Bile", 3, "Bile");
    ASSERT_TRUE(record->FactionQuests.has_value());
    // Free slots keep their entry, so an entry's index is its slot's index.
    ASSERT_EQ(record->FactionQuests->size(), 3U);
    EXPECT_EQ((*record->FactionQuests)[0].FactionType, "Neutrals");
    EXPECT_EQ((*record->FactionQuests)[0].Id, 1);
    EXPECT_EQ((*record->FactionQuests)[2].FactionType, "");  // a free slot

    NewScene(true);
    ASSERT_TRUE(FactionSlot(0).HasQuest());
    EXPECT_EQ(FactionSlot(0).quest->fractionType, neutrals);
    EXPECT_EQ(FactionSlot(0).quest->currentValue, 7);
    EXPECT_EQ(FactionSlot(0).quest->targetItemNamekey, "RatPelt");
    EXPECT_EQ(FactionSlot(1).quest->fractionType, scientists);
    EXPECT_FALSE(FactionSlot(2).HasQuest());
}

TEST_F(QuestSlotsStoreTest, WithoutTheSaveRecordAQuestWhoseFactionWasLostIsDropped) {
    MakeController();
    GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Flesh", 20);
    record->FactionQuests.reset();
    NewScene(true);
    ASSERT_TRUE(FactionSlot(0).HasQuest());  // read from the settings, faction unknown
    FactionSlot(0).UploadInfo();
    EXPECT_FALSE(FactionSlot(0).HasQuest());
}

TEST_F(QuestSlotsStoreTest, WithinOneRunAScientistsQuestOfTheSettingsIsNotReplacedByTheSaveRecord) {
    LoadResources::fractions() = {neutrals, scientists};
    MakeController();
    QuestFactions& find = GiveFaction(scientists, QuestType::ArtifactSearch, "ArtifactSearch", "Bile", 3, "Bile");
    find.currentValue = 2;
    // Saving writes both stores. The record is then made to disagree on progress and faction, so
    // the checks show which store won.
    FactionSlot(0).Save();
    (*record->FactionQuests)[0].CurrentValue = 0;  // an older word of the save record
    (*record->FactionQuests)[0].FactionType = "Neutrals";
    NewScene(false);
    ASSERT_TRUE(FactionSlot(0).HasQuest());
    EXPECT_EQ(FactionSlot(0).quest->fractionType, scientists);
    EXPECT_EQ(FactionSlot(0).quest->currentValue, 2);
}

TEST_F(QuestSlotsStoreTest, AnUnreadableStoredQuestLeavesItsSlotFreeAndTheOthersLoad) {
    settings.SetString("Board1Ann", "{not json");
    settings.SetString("Board2Ann", R"({"QuestType":99})");
    // Fields left out of the JSON do not make it unreadable; text that does not parse and a quest
    // type of 99 do.
    settings.SetString("Board3Ann", R"({"QuestType":0,"TargetNamekey":"Flesh","TargetValue":1})");
    MakeController();
    EXPECT_FALSE(Board(0).HasQuest());
    EXPECT_FALSE(Board(1).HasQuest());
    ASSERT_TRUE(Board(2).HasQuest());
    EXPECT_EQ(Board(2).quest->TargetNamekey, "Flesh");
}

}  // namespace
}  // namespace greyfen
