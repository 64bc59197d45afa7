/*
 * Pins down the date, number and set-choosing rules of the calendar by calling its free functions
 * directly and comparing what they return. The layout tests feed LayOutDay a set size, the number
 * of the next reward, the date and the date of the last take, then read back slot states and
 * indexes. Smaller tests cover number formatting and the mapping of class names and levels to
 * requirements. The set tests load the shipped data through their fixture, check its content and
 * run ChooseSet over it, which also rewrites the progress handed to it.
 */
#include "online/calendar/calendar_rules.h"

#include "model/items/item.h"
#include "online/calendar/awards_items_set.h"
#include "support/shipped_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using greyfen::AwardsItemsSet;
using greyfen::CalendarProgress;
using greyfen::HeroClassRequirement;
using greyfen::HeroLevelRequirement;
using greyfen::SlotState;

// One letter per state keeps a row of slots on one line of the case table: {P, P, C, A, N} reads
// as slots 0 to 4 from left to right.
constexpr SlotState C = SlotState::CanBePicked, P = SlotState::Picked, B = SlotState::Blocked, N = SlotState::NotOpened,
                    A = SlotState::GetByAds;

// The input of one LayOutDay call and the layout it must give. dayOfRewards counts from 1 while
// the expected indexes count from 0, so a next reward of 3 means slot 2.
struct DayCase {
    const char* name;
    int count;
    int dayOfRewards;
    year_month_day date;
    year_month_day taken;
    std::vector<SlotState> first;  ///< the states of the first slots; the rest are `rest`
    SlotState rest;
    int today, freeSlot, adsSlot;  ///< 0-based, -1 for none
};

// In the first row the next reward is 3 on the 5th and the last take was a day earlier: slots 0
// and 1 are picked, 2 is free, 3 goes by ad, 4 is today's but must wait its turn, and later ones
// are blocked by date. A take on the same date removes the free slot, so in the second row the ad
// applies to the next reward itself. The 31st has no slot in a set of 28, hence -1 for today and
// no blocked slots.
TEST(CalendarDayTest, SlotsFollowTheDayTheNextRewardAndTheLastTake) {
    const std::vector<DayCase> cases = {
        {"the free slot and the next one by ad", 31, 3, 2026y / May / 5, 2026y / May / 4, {P, P, C, A, N}, B, 4, 2, 3},
        {"after today's free take the same day", 31, 4, 2026y / May / 5, 2026y / May / 5, {P, P, P, A, N}, B, 4, -1, 3},
        {"all caught up", 31, 6, 2026y / May / 5, 2026y / May / 5, {P, P, P, P, P}, B, 4, -1, -1},
        {"the first of a month", 31, 1, 2026y / May / 1, 2026y / April / 30, {C}, B, 0, 0, -1},
        // The take lies in an earlier month on the same day of the month: no slot is to be caught up with yet.
        {"an old take on the same day of the month",
         31,
         1,
         2026y / May / 5,
         2026y / April / 5,
         {C, N, N, N, N},
         B,
         4,
         0,
         -1},
        {"a short set on the 31st",
         28,
         10,
         2026y / May / 31,
         2026y / May / 30,
         {P, P, P, P, P, P, P, P, P, C, A},
         N,
         -1,
         9,
         10},
        {"today's number beyond the next reward", 31, 2, 2026y / May / 2, 2026y / May / 2, {P, A}, B, 1, -1, 1},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const greyfen::CalendarDay day = greyfen::LayOutDay(c.count, c.dayOfRewards, c.date, c.taken);
        ASSERT_EQ(day.states.size(), static_cast<std::size_t>(c.count));
        // Pads the listed states to the size of the set: the short set names 11 and gets 17 more
        // of `rest`.
        std::vector<SlotState> wanted = c.first;
        wanted.resize(static_cast<std::size_t>(c.count), c.rest);
        EXPECT_EQ(day.states, wanted);
        EXPECT_EQ(day.today, c.today);
        EXPECT_EQ(day.freeSlot, c.freeSlot);
        EXPECT_EQ(day.adsSlot, c.adsSlot);
    }
}

// Today is passed as the date of the last take too, which rules out a free slot and leaves ads as
// the way forward.
TEST(CalendarDayTest, CatchingUpOneRewardAtATimeReachesTodayAndStops) {
    // From a free take on the 5th with nothing taken before, each ad take moves the next reward on by one.
    int next = 2;
    const year_month_day today = 2026y / May / 5;
    // Four rounds run with next at 2, 3, 4 and 5 and expect ad slots 1, 2, 3 and 4. The loop
    // leaves next at 6, past the 5th, which is the value the closing check needs.
    for (int taken = 1; taken < 5; ++taken, ++next) {
        const greyfen::CalendarDay day = greyfen::LayOutDay(31, next, today, today);
        EXPECT_EQ(day.adsSlot, next - 1) << "after " << taken << " takes";
        EXPECT_EQ(day.freeSlot, -1);
    }
    EXPECT_EQ(greyfen::LayOutDay(31, next, today, today).adsSlot, -1) << "today's reward is the last";
}

// 999 and 1000 lie on either side of the first comma. The minus sign must not count as a digit
// when groups are formed.
TEST(CalendarNumbersTest, TheCounterGroupsThousands) {
    EXPECT_EQ(greyfen::GroupThousands(0), "0");
    EXPECT_EQ(greyfen::GroupThousands(999), "999");
    EXPECT_EQ(greyfen::GroupThousands(1000), "1,000");
    EXPECT_EQ(greyfen::GroupThousands(1234567), "1,234,567");
    EXPECT_EQ(greyfen::GroupThousands(-25000), "-25,000");
}

// Stalker doubles as the fallback for a name that matches no class. Level 50 itself belongs to the
// upper group.
TEST(CalendarGroupsTest, ClassNamesAndLevelsMapOntoTheSetsRequirements) {
    EXPECT_EQ(greyfen::ClassRequirementOf("Bandit"), HeroClassRequirement::Bandit);
    EXPECT_EQ(greyfen::ClassRequirementOf("Scientist"), HeroClassRequirement::Scientist);
    EXPECT_EQ(greyfen::ClassRequirementOf("Soldier"), HeroClassRequirement::Soldier);
    EXPECT_EQ(greyfen::ClassRequirementOf("Hermit"), HeroClassRequirement::Stalker);
    EXPECT_EQ(greyfen::ClassRequirementOf("bandit"), HeroClassRequirement::Stalker) << "the names are exact";
    EXPECT_EQ(greyfen::LevelRequirementOf(49), HeroLevelRequirement::LessThen50Lvl);
    EXPECT_EQ(greyfen::LevelRequirementOf(50), HeroLevelRequirement::GreaterThen50Lvl);
}

/// The shipped sets, loaded as the calendar's template names them.
class CalendarSetsTest : public testing_support::ShippedItemsTest {
protected:
    // The order matters: stalker_low comes first, and the first set is what ChooseSet falls back
    // to when the stored one is not found.
    std::vector<std::shared_ptr<const AwardsItemsSet>> Sets() {
        std::vector<std::shared_ptr<const AwardsItemsSet>> sets;
        for (const char* name : {"stalker_low", "soldier_low", "scientist_low", "bandit_low", "stalker_high",
                                 "soldier_high", "scientist_high", "bandit_high"})
            sets.push_back(engine::LoadData<AwardsItemsSet>(assets_, std::string("data/calendar/") + name + ".json"));
        return sets;
    }
};

// Thirty-one rewards give the longest month a slot for each day. The identifier must be the class
// name, a space and the level name, because progress stores that text and ChooseSet finds the set
// again by it.
TEST_F(CalendarSetsTest, TheShippedSetsCoverEveryClassAndLevelGroupWithAMonthOfRewardsThatGrantSomething) {
    std::set<std::string> guids;
    for (const auto& set : Sets()) {
        SCOPED_TRACE(set->AssetPath());
        guids.insert(set->setGUID);
        EXPECT_EQ(set->setGUID, std::string(greyfen::EnumName(set->classRequirement)) + " " +
                                    std::string(greyfen::EnumName(set->levelRequirement)));
        ASSERT_EQ(set->Items.size(), 31u);
        for (const greyfen::Reward& reward : set->Items) {
            EXPECT_NE(reward.kind, greyfen::RewardKind::ExpBoost) << "an experience boost grants nothing";
            ASSERT_NE(reward.rewardBase, nullptr);
            EXPECT_GE(reward.Count, 1);
            if (reward.kind == greyfen::RewardKind::Item) {
                ASSERT_NE(reward.item, nullptr);
                // A reward has to fit one stack; a maximum below 1 is read as 1, so a single piece
                // still passes.
                EXPECT_LE(reward.Count, std::max(1, reward.item->maximumStacks)) << reward.item->ID() << ": one cell";
                EXPECT_NE(greyfen::ItemDatabase::GetItemReference(reward.item->ID()), nullptr) << reward.item->ID();
            }
        }
    }
    // std::set drops duplicates, so eight entries mean that no two sets share an identifier.
    EXPECT_EQ(guids.size(), 8u);
}

// ChooseSet changes its progress argument: a fresh choice writes the new identifier and puts the
// next reward back to 1, while a kept month leaves the reward number alone.
TEST_F(CalendarSetsTest, TheSetStaysForTheMonthOfTheLastTakeAndIsChosenAnewByClassAndLevelOtherwise) {
    const auto sets = Sets();
    // A null result becomes "none", so a missing set shows up as a failed comparison and not as a
    // crash.
    const auto guidOf = [](const std::shared_ptr<const AwardsItemsSet>& set) { return set ? set->setGUID : "none"; };
    {
        SCOPED_TRACE("the same month: the stored set and the progress stay, whatever the class and level");
        // A Soldier of level 60 would get another set if the choice were made anew, so this result
        // proves that the stored identifier wins.
        CalendarProgress progress{7, "Bandit LessThen50Lvl", 2026y / May / 3};
        EXPECT_EQ(guidOf(greyfen::ChooseSet(sets, progress, 2026y / May / 20, "Soldier", 60)), "Bandit LessThen50Lvl");
        EXPECT_EQ(progress.dayOfRewards, 7);
    }
    {
        SCOPED_TRACE("the same month with a set that no longer exists: the first set");
        // No loaded set carries this identifier. Losing the set must not cost the player the
        // month's progress, so the 7 stays.
        CalendarProgress progress{7, "Hermit LessThen50Lvl", 2026y / May / 3};
        EXPECT_EQ(guidOf(greyfen::ChooseSet(sets, progress, 2026y / May / 20, "Soldier", 60)), guidOf(sets.front()));
        EXPECT_EQ(progress.dayOfRewards, 7);
    }
    // Rows in which the stored month does not count: the month differs, the year differs though
    // the month is the same, or no identifier is stored. The levels 49 and 50 also test the
    // boundary between the groups.
    struct Anew {
        const char* name;
        CalendarProgress progress;
        const char* className;
        int level;
        const char* wanted;
    };
    for (const Anew& c : std::vector<Anew>{
             {"a new month",
              {12, "Bandit LessThen50Lvl", 2026y / April / 30},
              "Scientist",
              12,
              "Scientist LessThen50Lvl"},
             {"the same month of another year",
              {12, "Bandit LessThen50Lvl", 2025y / May / 30},
              "Bandit",
              50,
              "Bandit GreaterThen50Lvl"},
             {"no set stored yet", {1, "", 2026y / May / 3}, "Soldier", 49, "Soldier LessThen50Lvl"},
             {"an unknown class", {4, "", 2000y / September / 12}, "Hermit", 70, "Stalker GreaterThen50Lvl"},
         }) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since the rows are const and ChooseSet writes into the progress.
        CalendarProgress progress = c.progress;
        EXPECT_EQ(guidOf(greyfen::ChooseSet(sets, progress, 2026y / May / 20, c.className, c.level)), c.wanted);
        EXPECT_EQ(progress.dayOfRewards, 1);
        EXPECT_EQ(progress.calendarGUID, c.wanted);
    }
}

}  // namespace
