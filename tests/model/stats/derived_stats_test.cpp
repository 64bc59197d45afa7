/*
 * Tests the stats that are computed from other stats. An attribute announces a change, a formula
 * stat recomputes from it, and a limited stat or a requirement takes that formula stat as its
 * maximum. The tests follow one change along this chain and check both the values and which events
 * are heard, in which order. The formulas capture their attribute by reference, so the attribute
 * is declared first and outlives the stats built on it.
 */
#include "model/stats/attribute.h"
#include "model/stats/formula_stat.h"
#include "model/stats/limited_stat.h"
#include "model/stats/requirement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen::StatsSystem {
namespace {

// Stands for a stored skill. SetLimitByVector reads the two fields by these names.
struct Pair {
    int CurrentValue;
    int MaxValue;
};

TEST(FormulaStatTest, NamedFormulaShowsItsGivenBaseUntilAnAttributeChanges) {
    Attribute agility("Agility", 3);
    // The formula would give 3 at once, but the named form keeps its given base of 0 until the
    // attribute announces a change.
    FormulaStat speed("Speed", 0, [&] { return agility.Value(); }, {&agility});
    EXPECT_EQ(speed.Value(), 0);
    agility.UpdateBaseValue(4);
    EXPECT_EQ(speed.Value(), 4);
    auto buff = std::make_shared<StatModifier>(1, StatModType::Flat);
    // CurrentValue is what counts in the sum: 4 + 2 = 6, not 4 + 1 from the constructor's number.
    buff->CurrentValue = 2;
    agility.AddModifier(buff);
    EXPECT_EQ(speed.Value(), 6);
    EXPECT_EQ(speed.GetDescription(), "<color=white>6</color>");

    // The form without a name and base evaluates its formula on creation: 6 x 2 = 12.
    FormulaStat unnamed([&] { return agility.Value() * 2; }, {&agility});
    EXPECT_EQ(unnamed.Value(), 12);
}

TEST(FormulaStatTest, AFormulaStatThatIsGoneNoLongerHearsItsAttribute) {
    Attribute strength("Strength", 3);
    // The list type is spelled out because make_unique cannot deduce it from bare braces.
    auto carry = std::make_unique<FormulaStat>([&] { return strength.Value() * 5; },
                                               std::initializer_list<Attribute*>{&strength});
    carry.reset();
    strength.UpdateBaseValue(6);  // must not reach the destroyed stat
    EXPECT_EQ(strength.OnStatValueChanged.ListenerCount(), 0u);
}

TEST(LimitedStatTest, TheMaximumFollowsItsFormulaAndNeverClampsTheValue) {
    Attribute strength("Strength", 3);
    FormulaStat carry([&] { return strength.Value() * 5; }, {&strength});
    LimitedStat weight("Weight", carry);
    EXPECT_EQ(weight.maxValue.name, "Weight");
    EXPECT_EQ(weight.maxValue.Value(), 15);

    int heard = 0;
    struct Listener {
        int* count;
        void Heard(ModifiableStat&) { ++*count; }
    } listener{&heard};
    weight.OnStatValueChanged.Add(&listener, &Listener::Heard);
    // The bonus goes on the formula stat, not on the limited stat, and still reaches the maximum:
    // 3 x 5 + 10 = 25.
    auto bonus = std::make_shared<StatModifier>(1, StatModType::Flat);
    bonus->CurrentValue = 10;
    carry.AddModifier(bonus);
    EXPECT_EQ(weight.maxValue.Value(), 25);
    EXPECT_EQ(heard, 0);  // the maximum announces itself only

    weight.UpdateBaseValue(40);
    // 40 lies above the maximum of 25 and stays. A carried weight may exceed its limit, so the
    // limit is for the reader of the stat to compare.
    EXPECT_EQ(weight.Value(), 40);
    EXPECT_EQ(weight.GetDescription(), "40/25");
}

TEST(LimitedStatTest, StoredSkillsComeBackByVector) {
    LimitedStat skill("Pistol");
    skill.SetLimitByVector(Pair{3, 50});
    EXPECT_EQ(skill.Value(), 3);
    EXPECT_EQ(skill.maxValue.Value(), 50);
    // The stored maximum becomes the base value and not a modifier on top of one.
    EXPECT_EQ(skill.maxValue.BaseValue(), 50);
    EXPECT_EQ(skill.GetDescription(), "3/50");
}

// Writes down the four events of a requirement as words in the order they arrive, so a test can
// compare whole sequences. It registers its own address and so must stay in place while the
// requirement raises events.
struct NeedRecorder {
    std::vector<std::string> heard;
    void Changed(Requirement&) { heard.push_back("changed"); }
    void Zero(Requirement&) { heard.push_back("zero"); }
    void Overflow(Requirement&) { heard.push_back("overflow"); }
    void Maximum(Requirement&) { heard.push_back("maximum"); }
    void Watch(Requirement& need) {
        need.OnCurrentValueChanged.Add(this, &NeedRecorder::Changed);
        need.OnCurrentValueZero.Add(this, &NeedRecorder::Zero);
        need.OnCurrentValueOverflow.Add(this, &NeedRecorder::Overflow);
        need.OnMaxValueChanged.Add(this, &NeedRecorder::Maximum);
    }
};

TEST(RequirementTest, TheClampedSetTestsTheMaximumFirst) {
    Attribute vitality("Vitality", 5);
    FormulaStat maximum([&] { return vitality.Value() * 20; }, {&vitality});
    int ticks = 0;
    // The maximum is 5 x 20 = 100. The last argument is the work of one tick, run by OnTickMethod.
    Requirement health("Health", {1, 0, 0, 1}, maximum, [&] { ++ticks; });
    EXPECT_EQ(health.CurrentValue(), 100);  // filled at creation
    EXPECT_EQ(health.TickRate(), 1);
    health.OnTickMethod();
    EXPECT_EQ(ticks, 1);

    NeedRecorder recorder;
    recorder.Watch(health);
    struct Step {
        float set;
        float expected;
        std::vector<std::string> heard;
    };
    // Exactly 100 already counts as an overflow, since reaching the maximum is enough. The event
    // for the limit comes before the general change, and by then the value is clamped: 120 ends as
    // 100 and -50 as 0.
    const Step steps[] = {
        {120, 100, {"overflow", "changed"}},
        {100, 100, {"overflow", "changed"}},
        {-50, 0, {"zero", "changed"}},
        {42.5f, 42.5f, {"changed"}},
    };
    for (const auto& step : steps) {
        recorder.heard.clear();
        health.SetCurrentValue(step.set);
        EXPECT_EQ(health.CurrentValue(), step.expected) << step.set;
        EXPECT_EQ(recorder.heard, step.heard) << step.set;
    }
    health.SetCurrentValue(100);
    recorder.heard.clear();
    // A relative change goes through the same clamp: 100 - 150 = -50 ends at 0 with the same two
    // events.
    health.ChangeCurrentValue(-150);
    EXPECT_EQ(health.CurrentValue(), 0);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"zero", "changed"}));
}

TEST(RequirementTest, ALowerMaximumIsAnnouncedAndLeavesTheCurrentValueAbove) {
    Attribute vitality("Vitality", 5);
    FormulaStat maximum([&] { return vitality.Value() * 20; }, {&vitality});
    Requirement hunger("Hunger", {1, 0, 1, 1}, maximum, [] {});
    NeedRecorder recorder;
    recorder.Watch(hunger);
    // The maximum falls to 2 x 20 = 40 while the current value stays at 100. Lowering it here
    // would need a change event, and none is expected.
    vitality.UpdateBaseValue(2);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"maximum"}));
    EXPECT_EQ(hunger.CurrentValue(), 100);
    // Passes over both the clamp and the events, so the record still holds the single entry from
    // the lowered maximum.
    hunger.SetCurrentValueWithoutRestrictions(500);
    EXPECT_EQ(hunger.CurrentValue(), 500);
    EXPECT_EQ(recorder.heard.size(), 1u);

    vitality.UpdateBaseValue(0);  // a maximum of 0: a set of 0 is tested against it first, as an overflow
    recorder.heard.clear();
    hunger.SetCurrentValue(0);
    EXPECT_EQ(hunger.CurrentValue(), 0);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"overflow", "changed"}));
}

}  // namespace
}  // namespace greyfen::StatsSystem
