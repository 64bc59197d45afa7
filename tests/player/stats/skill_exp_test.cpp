/*
 * Checks how a skill's experience counter turns gains into levels, saves them, and loads without
 * side effects. The counter works on a LimitedStat that holds the level and its maximum, and
 * reports level-ups through a save callback and a change event. The Skill helper joins the two and
 * records the stat's level at each save.
 */
#include "player/stats/skill_exp.h"
#include "model/stats/limited_stat.h"

#include <gtest/gtest.h>

#include <vector>

namespace greyfen {
namespace {

// Member order matters: Make runs while counter is initialised and uses stat and own, so both must
// be declared before it. The callback captures this, so a Skill has to stay where it was built.
struct Skill {
    Skill(int level, int maximum, bool isWeapon, int exp = 0)
        : stat("Pistol"), counter(Make(level, maximum, isWeapon, exp)) {}

    SkillExp& Make(int level, int maximum, bool isWeapon, int exp) {
        stat.SetLimit(static_cast<float>(level), static_cast<float>(maximum));
        own = std::make_unique<SkillExp>(stat, exp, isWeapon);
        own->SaveSkillStats = [this] { savedLevels.push_back(stat.Value()); };
        return *own;
    }

    StatsSystem::LimitedStat stat;
    std::unique_ptr<SkillExp> own;
    SkillExp& counter;
    std::vector<float> savedLevels;
};

// Weapon thresholds here are 102, 108 and 118 for levels 1 to 3. A gain of 210 leaves 108 at level
// 2, which is not above the threshold and stays.
TEST(SkillExpTest, ExperienceAboveTheThresholdRaisesTheLevelUpToTheMaximum) {
    struct Case {
        const char* name;
        int level, maximum;
        bool isWeapon;
        int gain;
        int expectedLevel, expectedExp;
    };
    const Case cases[] = {
        {"a weapon skill moves on past 102 at level 1; 108 is not above level 2's 108", 1, 10, true, 210, 2, 108},
        {"at the maximum the experience is held at the threshold", 3, 3, true, 500, 3, 118},
        {"a book's whole gain stops at the maximum", 1, 3, true, 1500, 3, 118},
        {"exactly the threshold stays", 1, 10, true, 102, 1, 102},
        {"other skills level on L x 120 + 10", 1, 10, false, 131, 2, 1},
        {"a skill at level 0 moves on past 10", 0, 5, false, 11, 1, 1},
    };
    for (const auto& c : cases) {
        Skill skill(c.level, c.maximum, c.isWeapon);
        skill.counter.SetExp(skill.counter.Exp() + c.gain);
        EXPECT_EQ(skill.counter.SkillLevel, c.expectedLevel) << c.name;
        EXPECT_EQ(skill.stat.Value(), c.expectedLevel) << c.name;
        EXPECT_EQ(skill.counter.Exp(), c.expectedExp) << c.name;
    }
}

// The callback reads the stat at the moment of saving, so the list {2, 3} shows that the stat is
// raised before each save. Saving first would record 1 and 2.
TEST(SkillExpTest, EachLevelUpIsSavedOnceTheStatShowsTheNewLevel) {
    Skill skill(1, 10, true);
    int raised = 0;
    struct Listener {
        int* count;
        void Heard(SkillExp&) { ++*count; }
    } listener{&raised};
    skill.counter.OnExpChanged.Add(&listener, &Listener::Heard);
    skill.counter.SetExp(102 + 108 + 1);  // two levels
    EXPECT_EQ(skill.counter.SkillLevel, 3);
    EXPECT_EQ(skill.savedLevels, (std::vector<float>{2, 3}));
    EXPECT_EQ(raised, 3);  // the change, then each level-up
}

// The stat gets its level after the counter was built, so LoadValues has to pick it up. The
// fraction is dropped, 4.7 becoming 4, and listeners hear nothing.
TEST(SkillExpTest, LoadingTakesTheStatsLevelAndRaisesNothing) {
    StatsSystem::LimitedStat stat("Medicine");
    SkillExp counter(stat, 0, false);
    stat.SetLimit(4.7f, 10);
    int raised = 0;
    struct Listener {
        int* count;
        void Heard(SkillExp&) { ++*count; }
    } listener{&raised};
    counter.OnExpChanged.Add(&listener, &Listener::Heard);
    counter.LoadValues(stat, 33);
    EXPECT_EQ(counter.SkillLevel, 4);
    EXPECT_EQ(counter.Exp(), 33);
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace greyfen
