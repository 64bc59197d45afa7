/*
 * Drives a live QuestsController through the life of side quests: generation for the board and for
 * faction givers, progress from kills and artifact captures, hand-in and deletion. Progress
 * arrives through GlobalEvents, through the detector's event or by direct call, and changes the
 * quests held in the slots. The fixture shares one player stat block, bag and location among the
 * quests of a test, so rewards, reputation and carried items of one step carry over into the next.
 */
#include "core/events/global_events.h"
#include "engine/services/random.h"
#include "model/items/artifact.h"
#include "quests/side_quests/side_quests_fixture.h"
#include "world/anomalies/detector_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>

namespace greyfen {
namespace {

using testing_support::SideQuestsTest;

class QuestsControllerTest : public SideQuestsTest {
protected:
    QuestsControllerTest() { MakeController(); }

    /// Generates one board quest, reads it and frees the slot again.
    std::unique_ptr<Quest> BoardQuest() {
        controller->GenerateRandomQuest();
        EXPECT_TRUE(Board(0).HasQuest());
        auto copy = std::make_unique<Quest>();
        // The copy is made before the deletion and goes through JSON, so a field lost by ToJson or
        // FromJson shows up in the caller's checks as well.
        copy->FromJson(Board(0).quest->ToJson());
        Board(0).DeleteQuest();
        return copy;
    }
    /// Generates one faction quest of the Neutrals, reads it and frees the slot again.
    std::unique_ptr<QuestFactions> FactionQuest(NPC& giver, int k) {
        controller->GenerateRandomFactionsQuest(&giver, k);
        EXPECT_TRUE(FactionSlot(0).HasQuest());
        auto copy = std::make_unique<QuestFactions>();
        copy->FromJson(FactionSlot(0).quest->ToJson());
        // The faction is copied by hand rather than left to FromJson, because the text alone is
        // not enough to restore it.
        copy->fractionType = FactionSlot(0).quest->fractionType;
        // Deleting lowers the faction's reputation, so a caller that draws again in the same band
        // has to set it back.
        FactionSlot(0).ActuallyDeleteQuest();
        return copy;
    }
};

TEST_F(QuestsControllerTest, BoardQuestsFollowTheirBandsAndTheLevelRules) {
    struct Case {
        int level;
        std::set<QuestType> allowed;
    };
    const Case cases[] = {
        {1, {QuestType::CreaturesKill, QuestType::ArtifactSearch}},
        {19, {QuestType::CreaturesKill, QuestType::ArtifactSearch}},
        {60,
         {QuestType::CreaturesKill, QuestType::CreaturesKillOnLocation, QuestType::ArtifactSearch,
          QuestType::ExpensiveOrder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        stats->characterLevel = c.level;
        // A fixed seed makes the 200 draws repeatable, which matters because the test later
        // demands that each allowed kind has come up at least once.
        engine::Random::SeedRun(7);
        std::set<QuestType> seen;
        std::set<std::string> orders;
        for (int i = 0; i < 200; ++i) {
            const auto made = BoardQuest();
            const Quest& quest = *made;
            seen.insert(quest.questType);
            EXPECT_EQ(quest.CurrentValue, 0);
            switch (quest.questType) {
                case QuestType::CreaturesKill:  // the creature of where the player stands
                    EXPECT_EQ(quest.QuestNamekey, "Hunting");
                    EXPECT_EQ(quest.TargetNamekey, "Flesh");
                    EXPECT_EQ(quest.LocationNamekey, "Sector13");
                    EXPECT_EQ(quest.TargetValue, 1);
                    // The creature's level is 3, from the fixture's table, and the roll runs from
                    // 20 to 29: experience lies between 63 and 90 and money, at 15 times that,
                    // between 945 and 1350.
                    EXPECT_GE(quest.rewardExp, 3 + 3 * 20);
                    EXPECT_LE(quest.rewardExp, 3 + 3 * 29);
                    EXPECT_EQ(quest.rewardMoney, 15 * quest.rewardExp);
                    break;
                case QuestType::CreaturesKillOnLocation: {
                    EXPECT_EQ(quest.QuestNamekey, "CleanupOnLocation");
                    EXPECT_GE(quest.TargetValue, 2);
                    EXPECT_LE(quest.TargetValue, 5);
                    // The bar stands for the first sector and its creatures.
                    const bool boar = quest.LocationNamekey == "Sector6";
                    EXPECT_TRUE(boar || quest.LocationNamekey == "Sector13") << quest.LocationNamekey;
                    EXPECT_EQ(quest.TargetNamekey, boar ? "Boar" : "Flesh");
                    const int lvl = boar ? 7 : 3;
                    // The level is multiplied by a roll of 100 to 199 before the integer division
                    // by 3. Two boars of level 7 give 700 / 3 = 233 plus 80, so 313 at least, and
                    // 1393 / 3 = 464 plus 80, so 544 at most.
                    EXPECT_GE(quest.rewardExp, lvl * 100 / 3 + 40 * quest.TargetValue);
                    EXPECT_LE(quest.rewardExp, lvl * 199 / 3 + 40 * quest.TargetValue);
                    EXPECT_EQ(quest.rewardMoney, 12 * quest.rewardExp);
                    break;
                }
                case QuestType::ArtifactSearch:
                    EXPECT_EQ(quest.TargetNamekey, "Bile");
                    EXPECT_GE(quest.TargetValue, 1);
                    EXPECT_LE(quest.TargetValue, 4);
                    // For one artifact this means 450 to 549 experience and 7000 to 12999 money;
                    // for four, 900 to 999 and 10000 to 15999. The two amounts have separate
                    // ranges here, unlike the kill quests, whose money is a fixed multiple of the
                    // experience.
                    EXPECT_GE(quest.rewardExp, 300 + 150 * quest.TargetValue);
                    EXPECT_LE(quest.rewardExp, 399 + 150 * quest.TargetValue);
                    EXPECT_GE(quest.rewardMoney, 6000 + 1000 * quest.TargetValue);
                    EXPECT_LE(quest.rewardMoney, 11999 + 1000 * quest.TargetValue);
                    break;
                case QuestType::ExpensiveOrder:
                    orders.insert(quest.TargetNamekey);
                    EXPECT_EQ(quest.TargetValue, 1);
                    EXPECT_EQ(quest.rewardMoney, quest.TargetNamekey == "Coil"     ? 80
                                                 : quest.TargetNamekey == "Sallow" ? 360
                                                                                   : 1200);
                    break;
                default:
                    ADD_FAILURE() << "a kind that is never generated";
            }
        }
        // Comparing whole sets catches a kind that should not appear at this level as well as one
        // that did not come up.
        EXPECT_EQ(seen, c.allowed);
        if (c.level >= 60) {
            EXPECT_EQ(orders, (std::set<std::string>{"Coil", "Sallow", "Lodestar"}));
        }
    }
}

TEST_F(QuestsControllerTest, FactionQuestsSwitchBandsBetweenTheReputationsTheTableNames) {
    NPC& giver = Creature("CampWarden", neutrals);
    struct Case {
        int reputation;
        const char* hunt;
        int huntFrom, huntTo;
        bool located;
        const char* find;
        int findFrom, findTo;
        const char* artifact;
        int expPer, rublesPer;
    };
    // Rows sit at the ends of the reputation bands, so 24 and 25 or 49 and 50 must give different
    // quests while -5 and 24 give the same ones.
    const Case cases[] = {
        {-5, "Hunting", 15, 24, false, "ArtifactSearch", 3, 4, "Bile", 150, 10000},
        {24, "Hunting", 15, 24, false, "ArtifactSearch", 3, 4, "Bile", 150, 10000},
        {25, "Hunting", 45, 49, true, "ArtifactSearch", 5, 6, "Coil", 300, 30000},
        {49, "Hunting", 45, 49, true, "ArtifactSearch", 5, 6, "Coil", 300, 30000},
        {50, "CleanupOnLocation", 40, 49, true, "ExpensiveOrder", 7, 9, "Sallow", 600, 70000},
        {74, "CleanupOnLocation", 40, 49, true, "ExpensiveOrder", 7, 9, "Sallow", 600, 70000},
        {75, "CleanupOnLocation", 90, 99, true, "ExpensiveOrder", 1, 2, "Lodestar", 3000, 800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reputation);
        stats->playerFractionRelations[0].FractionReputation = c.reputation;
        for (int i = 0; i < 20; ++i) {
            // The second argument picks the kind: 0 asks for a hunt or clean-up, 1 for artifacts.
            const auto madeHunt = FactionQuest(giver, 0);
            const QuestFactions& hunt = *madeHunt;
            stats->playerFractionRelations[0].FractionReputation = c.reputation;  // the deletion cost one
            EXPECT_EQ(hunt.FactionName(), "Neutrals");
            EXPECT_EQ(hunt.questNamekey, c.hunt);
            EXPECT_GE(hunt.targetValue, c.huntFrom);
            EXPECT_LE(hunt.targetValue, c.huntTo);
            EXPECT_EQ(!hunt.locationNamekey.empty(), c.located);
            // A hunt names the creature of where the player stands (with its trophy); a clean-up one of the
            // drawn location, the bar standing for the first sector.
            if (std::string(c.hunt) == "Hunting") {
                EXPECT_EQ(hunt.questType, QuestType::CreaturesKill);
                EXPECT_EQ(hunt.targetNamekey, "Flesh");
            } else {
                EXPECT_EQ(hunt.questType, QuestType::CreaturesKillOnLocation);
                EXPECT_NE(hunt.locationNamekey, "BarScene");
                EXPECT_NE(hunt.targetNamekey, "BarRat");
            }
            // In the fixture's table only this creature has a trophy. A hunt for 20 of them also
            // asks for 20 pelts, while a quest for boars has no item and a count of 0.
            if (hunt.targetNamekey == "Flesh") {
                EXPECT_EQ(hunt.targetItemNamekey, "RatPelt");
                EXPECT_EQ(hunt.targetItemValue, hunt.targetValue);
            } else {
                EXPECT_EQ(hunt.targetItemNamekey, "");
                EXPECT_EQ(hunt.targetItemValue, 0);
            }

            const auto madeFind = FactionQuest(giver, 1);
            const QuestFactions& find = *madeFind;
            stats->playerFractionRelations[0].FractionReputation = c.reputation;
            EXPECT_EQ(find.questNamekey, c.find);
            EXPECT_GE(find.targetValue, c.findFrom);
            EXPECT_LE(find.targetValue, c.findTo);
            EXPECT_EQ(find.targetItemValue, find.targetValue);
            EXPECT_EQ(find.targetNamekey, c.artifact);
            EXPECT_EQ(find.targetItemNamekey, c.artifact);
            // Rewards grow with the number asked for: six Coils in the second band pay 6 * 300 =
            // 1800 experience and 6 * 30000 = 180000 rubles.
            EXPECT_EQ(find.rewExp, c.expPer * find.targetValue);
            EXPECT_EQ(find.rewRubles, c.rublesPer * find.targetValue);
        }
    }
}

TEST_F(QuestsControllerTest, WithoutAFreeFactionSlotNothingIsGeneratedAndTheBoardStaysSilent) {
    NPC& giver = Creature("CampWarden", neutrals);
    // There are three faction slots, so the fourth call finds none free and must change nothing.
    for (int i = 0; i < 4; ++i) controller->GenerateRandomFactionsQuest(&giver, 1);
    // The count is of free slots, not of quests held.
    EXPECT_EQ(controller->GetFactionsQuestsCount(), 0);
    // No board quest has been generated yet, so this answer comes from the faction slots alone.
    EXPECT_FALSE(controller->CheckFreeQuestSlots());
    for (int i = 0; i < 4; ++i) controller->GenerateRandomQuest();
    EXPECT_EQ(controller->GetQuestsCount(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Board(i).HasQuest());
}

TEST_F(QuestsControllerTest, KillsCountForEveryMatchingQuestUpToItsTargetAndCleanUpsOnlyInTheirPlace) {
    Quest& hunt = GiveBoard(QuestType::CreaturesKill, "Flesh", 1);
    Quest& cleanup = GiveBoard(QuestType::CreaturesKillOnLocation, "Flesh", 3, "Sector6");
    QuestFactions& factionHunt = GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Flesh", 20, "", "Sector6");
    QuestFactions& factionCleanup =
        GiveFaction(scientists, QuestType::CreaturesKillOnLocation, "CleanupOnLocation", "Flesh", 2, "", "Sector13");
    NPC& rat = Creature("Flesh");
    NPC& boar = Creature("Boar");

    // The player stands in Sector13. Two deaths of "Flesh" leave the hunt at its cap of 1 and
    // bring both faction quests to 2; the boar matches none of the four.
    GlobalEvents::SendOnEnemyDead(&rat);
    GlobalEvents::SendOnEnemyDead(&rat);
    GlobalEvents::SendOnEnemyDead(&boar);
    EXPECT_EQ(hunt.CurrentValue, 1);         // capped
    EXPECT_EQ(cleanup.CurrentValue, 0);      // not in its sector
    EXPECT_EQ(factionHunt.currentValue, 2);  // a hunt counts anywhere, whatever location it stored
    EXPECT_EQ(factionCleanup.currentValue, 2);

    locations->CurrentLocation = sector6;
    // In Sector6 the board clean-up goes from 0 to 1 and the faction hunt from 2 to 3. The faction
    // clean-up is at its target and belongs to Sector13, so it stays.
    GlobalEvents::SendOnEnemyDead(&rat);
    EXPECT_EQ(cleanup.CurrentValue, 1);
    EXPECT_EQ(factionCleanup.currentValue, 2);
    // Each count is stored at once.
    EXPECT_EQ(nlohmann::json::parse(settings.GetString("Board2Ann"))["CurrentValue"], 1);
    ASSERT_TRUE(record->FactionQuests.has_value());
    EXPECT_EQ((*record->FactionQuests)[0].CurrentValue, 3);
}

TEST_F(QuestsControllerTest, ADeathReplayedToAJoiningPlayerIsNoKillOfTheirs) {
    Quest& hunt = GiveBoard(QuestType::CreaturesKill, "Flesh", 5);
    QuestFactions& factionHunt = GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Flesh", 5);
    NPC& rat = Creature("Flesh");
    // The second argument marks the replay. The later call for the same NPC without it does count,
    // which shows that the quests matched and only the flag held them back.
    GlobalEvents::SendOnEnemyDead(&rat, true);
    GlobalEvents::SendOnEnemyDead(&rat, true);
    EXPECT_EQ(hunt.CurrentValue, 0);
    EXPECT_EQ(factionHunt.currentValue, 0);
    GlobalEvents::SendOnEnemyDead(&rat);
    EXPECT_EQ(hunt.CurrentValue, 1);
    EXPECT_EQ(factionHunt.currentValue, 1);
}

TEST_F(QuestsControllerTest, CapturesCountForArtifactQuestsOfTheirNameAndAreAnnounced) {
    Quest& search = GiveBoard(QuestType::ArtifactSearch, "Bile", 2);
    Quest& order = GiveBoard(QuestType::ExpensiveOrder, "Coil", 1);
    // It has the artifact's name but is a kill quest, so a capture must leave it alone.
    Quest& hunt = GiveBoard(QuestType::CreaturesKill, "Bile", 1);
    QuestFactions& find = GiveFaction(neutrals, QuestType::ArtifactSearch, "ArtifactSearch", "Bile", 3, "Bile");
    int announced = 0;
    struct Listener : engine::Object {
        int* count;
        void Heard() { ++*count; }
    } listener;
    listener.count = &announced;
    controller->OnAnomalyCaptured.Add(&listener, &Listener::Heard);

    auto bile = testing_support::MadeItem<Artifact>("Bile");
    // The static event reaches the controller through its own subscription, and the two direct
    // calls must have the same effect. Three captures fill the search to its cap of 2 and the
    // faction quest to 3.
    DetectorController::OnAnomalyCaptured.Raise(bile.get());  // the capture game
    controller->ReceiveAnomalyCaptured(*bile);                // a boss's drop, the cheats
    controller->ReceiveAnomalyCaptured(*bile);
    EXPECT_EQ(search.CurrentValue, 2);
    EXPECT_EQ(order.CurrentValue, 0);
    EXPECT_EQ(hunt.CurrentValue, 0);
    EXPECT_EQ(find.currentValue, 3);
    EXPECT_EQ(find.currentItemValue, 0);  // the items are counted from the bag, not from captures
    EXPECT_EQ(announced, 3);
    // The listener is a local of this test, so it is taken off before it goes out of scope.
    controller->OnAnomalyCaptured.Remove(&listener, &Listener::Heard);
}

TEST_F(QuestsControllerTest, BoardHandInPaysRublesOrPremiumMoneyAndExperienceAndForgetsTheSlot) {
    stats->Bruble.SetValue(50);
    stats->NEuro.SetValue(5);
    Quest& hunt = GiveBoard(QuestType::CreaturesKill, "Flesh", 1, "Sector13", 300, 40);
    GiveBoard(QuestType::ExpensiveOrder, "Coil", 1, "", 80, 25);
    EXPECT_TRUE(settings.HasKey("Board1Ann"));
    EXPECT_FALSE(Board(0).rewardBtn->Owner().ActiveSelf());  // 0 of 1
    EXPECT_TRUE(Board(0).progress->Owner().ActiveSelf());
    hunt.CurrentValue = 1;
    // Setting the value does not redraw the slot; UploadInfo swaps the progress text for the
    // hand-in button once the target is reached.
    Board(0).UploadInfo();
    EXPECT_TRUE(Board(0).rewardBtn->Owner().ActiveSelf());
    EXPECT_FALSE(Board(0).progress->Owner().ActiveSelf());

    Board(0).TakeReward();
    controller->questSlot[1]->quest->CurrentValue = 1;
    Board(1).TakeReward();
    // The hunt pays into Bruble, 50 + 300, and the order into NEuro, 5 + 80. Experience adds up
    // from both, 40 + 25.
    EXPECT_EQ(stats->Bruble.Value(), 350);
    EXPECT_EQ(stats->NEuro.Value(), 85);
    EXPECT_EQ(stats->Exp(), 65);
    EXPECT_FALSE(settings.HasKey("Board1Ann"));
    EXPECT_FALSE(settings.HasKey("Board2Ann"));
    EXPECT_FALSE(Board(0).Owner().ActiveSelf());
    EXPECT_EQ(controller->GetQuestsCount(), 3);

    // Dropping a quest pays nothing.
    GiveBoard(QuestType::CreaturesKill, "Flesh", 1);
    Board(0).DeleteQuest();
    EXPECT_EQ(stats->Bruble.Value(), 350);
    EXPECT_FALSE(settings.HasKey("Board1Ann"));
}

TEST_F(QuestsControllerTest, FactionHandInCountsAgainAndTakesTheItemsOrRefuses) {
    stats->Bruble.SetValue(0);
    QuestFactions& first = GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Flesh", 2, "RatPelt");
    QuestFactions& second = GiveFaction(scientists, QuestType::CreaturesKill, "Hunting", "Flesh", 2, "RatPelt");
    // Both kill counts are met, so only the pelts can decide: three are carried and the two quests
    // ask for two each.
    first.currentValue = second.currentValue = 2;
    Carry("RatPelt", 3);
    controller->UpdateFactionsQuests();
    EXPECT_TRUE(FactionSlot(0).complete);
    EXPECT_TRUE(FactionSlot(1).complete);  // as of this refresh: both see the three pelts

    FactionSlot(0).TakeReward();
    EXPECT_EQ(Reputation("Neutrals"), 1);
    EXPECT_EQ(stats->Bruble.Value(), 1000);
    EXPECT_EQ(stats->Exp(), 20);
    EXPECT_EQ(inventory->FindAllItems("RatPelt"), 1);
    EXPECT_FALSE(FactionSlot(0).HasQuest());

    // The second one's completion is stale: one pelt is left, so it pays nothing and stays.
    FactionSlot(1).TakeReward();
    EXPECT_TRUE(FactionSlot(1).HasQuest());
    EXPECT_FALSE(FactionSlot(1).complete);
    EXPECT_EQ(Reputation("Scientists"), 0);
    EXPECT_EQ(stats->Bruble.Value(), 1000);
    EXPECT_EQ(inventory->FindAllItems("RatPelt"), 1);
    // The refused hand-in has counted the bag again, and the quest now holds the one pelt left.
    EXPECT_EQ(FactionSlot(1).quest->currentItemValue, 1);
}

TEST_F(QuestsControllerTest, AQuestWithoutItemsShowsNoItemTextAndHandsInWithoutTakingAny) {
    QuestFactions& hunt = GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Boar", 1);
    EXPECT_EQ(FactionSlot(0).desc1->Text(), "");
    EXPECT_FALSE(FactionSlot(0).progress1->Owner().ActiveSelf());
    hunt.currentValue = 1;
    Carry("RatPelt", 2);
    // No refresh runs between setting the kill count and this call, so the hand-in has to work
    // without one.
    FactionSlot(0).TakeReward();
    EXPECT_FALSE(FactionSlot(0).HasQuest());
    EXPECT_EQ(inventory->FindAllItems("RatPelt"), 2);
}

TEST_F(QuestsControllerTest, DeletingAFactionQuestCostsReputationThatOnlyTwoFactionsCanLoseBelowZero) {
    GiveFaction(neutrals, QuestType::CreaturesKill, "Hunting", "Flesh", 5);
    GiveFaction(scientists, QuestType::ArtifactSearch, "ArtifactSearch", "Bile", 3, "Bile");
    FactionSlot(0).ActuallyDeleteQuest();
    FactionSlot(1).ActuallyDeleteQuest();
    // Both start at 0 and a deletion takes one point. The loss stops at zero for the Neutrals but
    // not for the Scientists.
    EXPECT_EQ(Reputation("Neutrals"), 0);
    EXPECT_EQ(Reputation("Scientists"), -1);
    EXPECT_FALSE(FactionSlot(0).HasQuest());
    EXPECT_FALSE(settings.HasKey("Factions1Ann"));
    ASSERT_TRUE(record->FactionQuests.has_value());
    EXPECT_EQ(record->FactionQuests->size(), 3U);
    // The deleted quest's entry is blanked, not removed, so the entries after it keep their
    // positions.
    EXPECT_EQ((*record->FactionQuests)[0].QuestNamekey, "");
}

}  // namespace
}  // namespace greyfen
