/*
 * Builds small stats with known modifiers and checks the number that comes out, the moments at
 * which it is computed, and the announcements made on the way. A stat keeps its base value and its
 * list of shared modifiers, and works out a stored final value from them. Adding or removing a
 * modifier recomputes that value, while changing a modifier from outside does not. The last test
 * reads the same split between base and modifiers back as coloured text, for a plain stat and for
 * an attribute.
 */
#include "model/stats/modifiable_stat.h"
#include "model/stats/attribute.h"
#include "model/stats/stat_modifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace greyfen::StatsSystem {
namespace {

// A negative order picks the constructor without an order, so the kind's own default applies; an
// explicit order must therefore be 0 or more. CurrentValue is set by hand because a new modifier
// starts with 0 there, and it is CurrentValue that enters the sum.
StatModifierPtr Mod(float value, StatModType type, int order = -1) {
    auto mod =
        order < 0 ? std::make_shared<StatModifier>(value, type) : std::make_shared<StatModifier>(value, type, order);
    mod->CurrentValue = value;
    return mod;
}

TEST(ModifiableStatTest, FinalValueFollowsTheOrderedModifiers) {
    struct Case {
        const char* name;
        std::vector<StatModifierPtr> mods;
        float expected;
    };
    // Expected results are 10, 29.25, 18.15, 25, 31 and 10. Neighbouring percent-adds are summed
    // before they multiply: 0.2 and 0.1 give one factor of 1.3. With a percent-mult between them
    // each multiplies alone, so the third case gives 18.15 and not 10 * 1.2 * 1.5 = 18. In the
    // fifth case order 50 sorts before the flat default of 100, so the flat 1 is added after the
    // doubling.
    const Case cases[] = {
        {"empty list", {}, 10},
        {"default orders: flat, one percent-add run, then percent-mult",
         {Mod(0.5f, StatModType::PercentMult), Mod(0.2f, StatModType::PercentAdd), Mod(5, StatModType::Flat),
          Mod(0.1f, StatModType::PercentAdd)},
         (10 + 5) * 1.3f * 1.5f},
        {"a percent-mult between two percent-adds breaks the run",
         {Mod(0.1f, StatModType::PercentAdd, 1), Mod(0.5f, StatModType::PercentMult, 2),
          Mod(0.1f, StatModType::PercentAdd, 3)},
         10 * 1.1f * 1.5f * 1.1f},
        {"a flat of order 250 comes after the percent-add run",
         {Mod(1, StatModType::PercentAdd), Mod(5, StatModType::Flat, 250)},
         10 * 2.0f + 5},
        {"a flat of order 0 comes before one of the default order",
         {Mod(1, StatModType::Flat), Mod(1, StatModType::PercentMult, 50), Mod(5, StatModType::Flat, 0)},
         (10 + 5) * 2.0f + 1},
        {"an unknown kind changes nothing", {Mod(7, static_cast<StatModType>(400))}, 10},
    };
    for (const auto& c : cases) {
        ModifiableStat stat("Test", 10);
        for (const auto& mod : c.mods) stat.AddModifier(mod);
        EXPECT_FLOAT_EQ(stat.Value(), c.expected) << c.name;
    }
}

TEST(ModifiableStatTest, AModifierCountsOnlyOnceItsCurrentValueIsSetAndTheStatRecomputes) {
    ModifiableStat stat("Test", 10);
    auto mod = std::make_shared<StatModifier>(5, StatModType::Flat);
    EXPECT_EQ(mod->Order, 100);
    EXPECT_EQ(mod->CurrentValue, 0);
    stat.AddModifier(mod);
    EXPECT_EQ(stat.Value(), 10);
    mod->CurrentValue = 5;
    EXPECT_EQ(stat.Value(), 10);  // reading never recomputes
    // GetValue recomputes before it returns, so it picks up the 5 written after the modifier was
    // added, while Value just above still gives the stored 10.
    EXPECT_EQ(stat.GetValue(), 15);
}

TEST(ModifiableStatTest, ASetValueLastsUntilTheNextRecomputation) {
    ModifiableStat stat("Test", 10);
    int announced = 0;
    struct Listener {
        int* count;
        void Heard(ModifiableStat&) { ++*count; }
    } listener{&announced};
    stat.OnStatValueChanged.Add(&listener, &Listener::Heard);
    stat.SetValue(50);
    EXPECT_EQ(stat.Value(), 50);
    EXPECT_EQ(announced, 1);
    // A flat modifier of 0 adds nothing, so falling from 50 to 10 can only come from a
    // recomputation that starts at the base value again.
    stat.AddModifier(Mod(0, StatModType::Flat));
    EXPECT_EQ(stat.Value(), 10);
    stat.SetValue(50);
    // The base is already 10; setting the same number still recomputes and drops the 50.
    stat.SetBaseValue(10);
    EXPECT_EQ(stat.Value(), 10);
}

// The twin has equal numbers but is another object, so it matches nothing. The same modifier added
// twice fills two entries: 10 + 5 + 5 = 20, and one removal takes one entry and leaves 15.
TEST(ModifiableStatTest, RemovalIsByIdentityAndCountsTwiceAddedModifiersTwice) {
    ModifiableStat stat("Test", 10);
    auto mod = Mod(5, StatModType::Flat);
    auto twin = Mod(5, StatModType::Flat);
    stat.AddModifier(mod);
    stat.AddModifier(mod);
    EXPECT_EQ(stat.Value(), 20);
    EXPECT_FALSE(stat.RemoveModifier(*twin));
    EXPECT_EQ(stat.statModifiers().size(), 2u);
    EXPECT_TRUE(stat.RemoveModifier(*mod));
    EXPECT_EQ(stat.Value(), 15);
    EXPECT_TRUE(stat.HasModifier(*mod));
    EXPECT_TRUE(stat.RemoveModifier(*mod));
    EXPECT_FALSE(stat.RemoveModifier(*mod));
    EXPECT_EQ(stat.Value(), 10);
}

TEST(ModifiableStatTest, RemovingBySourceTakesTheLiveSourcesModifiersFromTheEndOneAnnouncementEach) {
    ModifiableStat stat("Test", 10);
    auto owner = std::make_unique<engine::Object>();
    auto other = std::make_unique<engine::Object>();
    auto gone = std::make_unique<engine::Object>();
    auto first = std::make_shared<StatModifier>(1, StatModType::Flat, owner.get());
    auto foreign = std::make_shared<StatModifier>(2, StatModType::Flat, other.get());
    auto second = std::make_shared<StatModifier>(4, StatModType::Flat, owner.get());
    auto orphan = std::make_shared<StatModifier>(8, StatModType::Flat, gone.get());
    for (const auto& mod : {first, foreign, second, orphan}) {
        // The current value has to be in place before the add, because the add is what recomputes
        // the stat.
        mod->CurrentValue = mod->BaseValue;
        stat.AddModifier(mod);
    }
    const engine::Object* goneAddress = gone.get();
    gone.reset();

    struct Listener {
        std::vector<std::size_t> sizes;
        void Heard(const ModifierList& list) { sizes.push_back(list.size()); }
    } listener;
    // Registered after the four adds, so the recorded sizes belong to removals alone.
    stat.OnModifiersListChanged.Add(&listener, &Listener::Heard);

    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(owner.get()));
    // Four entries, two of them the owner's: the list is announced at size 3 and again at size 2.
    // The orphan's 8 still counts in the value below, since losing its source does not take a
    // modifier off the stat.
    EXPECT_EQ(listener.sizes, (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(stat.Value(), 10 + 2 + 8);
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(owner.get()));
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(goneAddress));  // a destroyed owner counts as unset
    // Null matches nothing either, although the orphan's source now counts as unset; otherwise
    // this call would strip modifiers that belong to nobody.
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(nullptr));
    EXPECT_EQ(stat.statModifiers().size(), 2u);
}

TEST(ModifiableStatTest, RemoveAllModifiersAnnouncesEachRemoval) {
    ModifiableStat stat("Test", 3);
    for (int i = 0; i < 3; ++i) stat.AddModifier(Mod(1, StatModType::Flat));
    struct Listener {
        int count = 0;
        void Heard(const ModifierList&) { ++count; }
    } listener;
    stat.OnModifiersListChanged.Add(&listener, &Listener::Heard);
    stat.RemoveAllModifiers();
    EXPECT_EQ(listener.count, 3);
    EXPECT_EQ(stat.Value(), 3);
}

TEST(ModifiableStatTest, DescriptionsShowTheModifiersShare) {
    ModifiableStat plain("Plain", 10);
    EXPECT_EQ(plain.GetDescription(), "");
    auto bonus = Mod(2, StatModType::Flat);
    plain.AddModifier(bonus);
    EXPECT_EQ(plain.GetDescription(), " <color=green>+2</color>");
    bonus->CurrentValue = -1.5f;
    // The stat does not notice the change to the shared modifier, so it must recompute before the
    // text can show the new share of 8.5 - 10 = -1.5.
    plain.CalculateFinalValue();
    EXPECT_EQ(plain.GetDescription(), " <color=red>-1.5</color>");

    Attribute attribute("Strength", 5);
    EXPECT_EQ(attribute.GetDescription(), "<color=white>5</color>");
    // An attribute shows the total first and the modifiers' net share in brackets: 5 - 2 = 3 with
    // -2, then 5 - 2 + 4 = 7 with +2.
    attribute.AddModifier(Mod(-2, StatModType::Flat));
    EXPECT_EQ(attribute.GetDescription(), "<color=white>3</color> <color=red>(-2)</color>");
    attribute.AddModifier(Mod(4, StatModType::Flat));
    EXPECT_EQ(attribute.GetDescription(), "<color=white>7</color> <color=green>(+2)</color>");
}

}  // namespace
}  // namespace greyfen::StatsSystem
