/*
 * Checks what time and surroundings do to a character's hunger, thirst, stamina, health and
 * radiation. Some tests start the routines and move the clock with Advance, others call one tick
 * method directly and so do not depend on its interval. Both ways end in the stats shared through
 * the fixture, where the results are read. A test that starts the routines spawns the character
 * first.
 */
#include "player/needs/stats_hander.h"

#include "core/events/global_events.h"
#include "core/text/localize.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "player/needs/needs_fixture.h"
#include "player/targets/enemy_observe.h"
#include "support/shown_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

class StatsHanderTest : public testing_support::NeedsTest {
protected:
    float Radiation() const { return stats->RadiationLevel()->Value(); }
    // Writes the level outright, so a test can place it anywhere without the armour changing the
    // number.
    void SetRadiation(float value) { stats->RadiationLevel()->SetValue(value); }
};

TEST_F(StatsHanderTest, HungerAndThirstSinkEveryFourTicksOfTheirRateOrEveryEightWithUnpretentious) {
    SpawnCharacter();
    StartNeeds();
    // One step takes 0.16. The readings at 4.1 and 8.1 seconds lie just past the first and second
    // step, giving 99.84 and then 99.68, so neither depends on what happens exactly on the
    // boundary.
    Advance(4.1);
    EXPECT_FLOAT_EQ(stats->hunger->CurrentValue(), 99.84f);
    EXPECT_FLOAT_EQ(stats->thirst->CurrentValue(), 99.84f);
    Advance(4);
    EXPECT_FLOAT_EQ(stats->hunger->CurrentValue(), 99.68f);

    // The first component goes and a frame passes before StartNeeds is called again, so the hunger
    // measured below is lowered only by routines started with the perk active.
    needs->Owner().Destroy();
    Frame();
    stats->hunger->SetCurrentValue(100);
    ActivatePerks({"Unpretentious"});
    StartNeeds();
    // 7.9 and 8.1 seconds enclose the single step. The step is still 0.16, so the perk halves the
    // loss by doubling the interval.
    Advance(7.9);
    EXPECT_FLOAT_EQ(stats->hunger->CurrentValue(), 100);
    Advance(0.2);
    EXPECT_FLOAT_EQ(stats->hunger->CurrentValue(), 99.84f);
}

TEST_F(StatsHanderTest, NearACampfireNeedsDoNotSinkAndEmptyOnesDoNoHarm) {
    SpawnCharacter().IsNearCampfire = true;
    StartNeeds();
    // Away from a fire an empty thirst would cost health on its tick. Health staying at 100 shows
    // that the fire stops the harm as well as the sinking.
    stats->thirst->SetCurrentValue(0);
    needs->HungerTick();
    needs->ThirstTick();
    EXPECT_FLOAT_EQ(stats->hunger->CurrentValue(), 100);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 100);
}

TEST_F(StatsHanderTest, AnEmptyNeedHurtsEveryTickAndWarnsOnTheFirstAndEveryTwentyFirst) {
    testing_support::ShownLog log(engine_, *scene_);
    SpawnCharacter();
    StartNeeds();
    struct Case {
        StatsSystem::Requirement* need;
        std::function<void()> tick;
        std::string warning;
    };
    const Case cases[] = {
        {stats->hunger.get(), [this] { needs->HungerTick(); }, "<color=purple>" + L::Localize("Warnings.Hunger")},
        {stats->thirst.get(), [this] { needs->ThirstTick(); }, "<color=blue>" + L::Localize("Warnings.Thirst")},
    };
    for (const Case& need : cases) {
        SCOPED_TRACE(need.warning);
        stats->Health()->SetCurrentValue(100);
        need.need->SetCurrentValue(0);
        std::vector<std::string> warnings;
        // Twenty-five ticks reach the second warning, at 1 + 21 = 22, and stop well short of a
        // third at 43.
        for (int tick = 1; tick <= 25; ++tick) {
            // A tick has warned if the log grew during it. The tick number goes into the text, so
            // one comparison covers both the wording and the timing.
            const auto before = log.Lines().size();
            need.tick();
            if (log.Lines().size() > before) warnings.push_back(std::to_string(tick) + ": " + log.Lines().back());
        }
        // The loss is 0.2 a tick, 5 in all. 0.2 has no exact float, and 25 subtractions add up its
        // rounding, hence the tolerance.
        EXPECT_NEAR(stats->Health()->CurrentValue(), 95, 1e-3);
        EXPECT_EQ(warnings, (std::vector<std::string>{"1: " + need.warning, "22: " + need.warning}));
        // Refilled so that the next case runs with a single empty need.
        need.need->SetCurrentValue(100);
    }
}

TEST_F(StatsHanderTest, StaminaComesBackByWhatTheCharacterDoesAndWhereItStands) {
    Character& walker = SpawnCharacter();
    StartNeeds();
    struct Case {
        const char* what;
        glm::vec2 velocity;
        bool inSaveZone, nearCampfire;
        float gain;
    };
    // Standing gives 4 wherever the character is. Walking gives 1.5 outside, 3 in a save zone and
    // 5 with a campfire there too. The velocities cover each axis alone, and {-1, 1}, whose parts
    // add up to 0, must still count as walking.
    const Case cases[] = {
        {"standing", {0, 0}, false, false, 4},
        {"standing in a save zone", {0, 0}, true, true, 4},
        {"walking outside", {2, 0}, false, false, 1.5f},
        {"walking straight north", {0, 2}, false, false, 1.5f},
        {"walking in a save zone", {-1, 1}, true, false, 3},
        {"walking in a save zone by a campfire", {0, -2}, true, true, 5},
    };
    for (const float hunger : {100.0f, 50.0f}) {
        stats->hunger->SetCurrentValue(hunger);
        for (const Case& step : cases) {
            SCOPED_TRACE(std::string(step.what) + ", hunger " + std::to_string(hunger));
            body->SetVelocity(step.velocity);
            walker.IsInSaveZone = step.inSaveZone;
            walker.IsNearCampfire = step.nearCampfire;
            stats->stamina->SetCurrentValue(50);
            needs->StaminaTick();
            // Hunger 50 is below 60 and takes 0.25 off each gain: standing ends at 53.75 instead
            // of 54.
            EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), 50 + step.gain - (hunger < 60 ? 0.25f : 0));
        }
    }

    walker.rigidbody2D.Reset();  // not yet in the world: nothing happens
    stats->stamina->SetCurrentValue(50);
    needs->StaminaTick();
    EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), 50);
}

TEST_F(StatsHanderTest, HealthRegeneratesOfflineOnlyWithoutATargetAndWhileNoNeedIsEmpty) {
    Character& character = SpawnCharacter();
    auto& observer = character.Owner().AddComponent<EnemyObserve>();
    observer.SetEnabled(false);  // its target is set by hand here, not by its scan
    character.enemyObserve = observer;
    Character& enemy = scene_->CreateObject("Enemy").AddComponent<Character>();
    StartNeeds();
    const float regeneration = stats->Regeneration()->Value() / 35;
    // With a regeneration of 0 the checks that expect a plain 50 would pass without proving
    // anything.
    ASSERT_GT(regeneration, 0);

    stats->Health()->SetCurrentValue(50);
    needs->HealthTick();
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 50 + regeneration);

    observer.SetCurrentTarget(&enemy);
    stats->Health()->SetCurrentValue(50);
    needs->HealthTick();
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 50);
    observer.SetCurrentTarget(nullptr);

    // Health is still 50, because the target blocked the last tick, so the sum starts there. The
    // perk's bonus comes on top of the normal regeneration.
    ActivatePerks({"Metabolic"});
    needs->HealthTick();
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 50 + regeneration + perks->MetabolicHealthBuff);

    // One empty need is enough: thirst at 0 stops the regeneration and the bonus of the still
    // active perk, though hunger is not empty.
    stats->thirst->SetCurrentValue(0);
    stats->Health()->SetCurrentValue(50);
    needs->HealthTick();
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 50);
}

TEST_F(StatsHanderTest, RadiationDosesGoThroughTheArmourButNeverBelowZero) {
    enum class Call { dose, ignoringArmor, heal };
    struct Case {
        const char* what;
        Call call;
        float armour, before, value, after;
    };
    // Armour divides only a positive dose and only when it is above 1: 6 / 2 = 3, but 6 with
    // armour 0.5 stays 6 instead of becoming 12. From 10, a dose of -4 gives 6, where dividing it
    // would give 8. Healing also has a ceiling: 105 - 1 = 104 is cut to 100.
    const Case cases[] = {
        {"a dose divided by the armour", Call::dose, 2, 0, 6, 3},
        {"no armour", Call::dose, 0, 0, 6, 6},
        {"worn-out armour does not enlarge a dose", Call::dose, 0.5f, 0, 6, 6},
        {"a negative dose is never divided", Call::dose, 2, 10, -4, 6},
        {"never below 0", Call::dose, 0, 10, -20, 0},
        {"no upper bound", Call::dose, 0, 95, 10, 105},
        {"regardless of armour", Call::ignoringArmor, 2, 0, 6, 6},
        {"regardless of armour, never below 0", Call::ignoringArmor, 2, 10, -20, 0},
        {"healing keeps within 100", Call::heal, 0, 105, -1, 100},
        {"healing keeps above 0", Call::heal, 0, 30, -200, 0},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        // Armour and level are both set anew, so no case inherits the result of the one before it.
        stats->radArmor->SetBaseValue(step.armour);
        SetRadiation(step.before);
        switch (step.call) {
            case Call::dose:
                stats->AffectRadiationLevel(step.value);
                break;
            case Call::ignoringArmor:
                stats->AffectRadiationLevelIgnoringArmor(step.value);
                break;
            case Call::heal:
                stats->HealRadiation(step.value);
                break;
        }
        EXPECT_FLOAT_EQ(Radiation(), step.after);
    }
}

TEST_F(StatsHanderTest, RadiationLowersTheHealthMaximumUntilDosesStopAtZero) {
    SpawnCharacter();
    StartNeeds();
    // 90 lies above the coming maximum of 80, so the test also sees the current health pulled down
    // with the maximum.
    stats->Health()->SetCurrentValue(90);
    Advance(1.1);  // the maximum follows the radiation from a second after the routines start
    stats->AffectRadiationLevelIgnoringArmor(20);
    EXPECT_FLOAT_EQ(stats->Health()->maxValue().Value(), 80);  // vitality 5 x 20 - 20
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 80);

    // 20 + 80 = 100 uses up the whole maximum. From then on both kinds of dose leave the level at
    // 100, but healing still works: 100 - 30 = 70 gives back a maximum of 30.
    stats->AffectRadiationLevelIgnoringArmor(80);
    EXPECT_FLOAT_EQ(stats->Health()->maxValue().Value(), 0);
    stats->AffectRadiationLevel(5);
    stats->AffectRadiationLevelIgnoringArmor(5);
    EXPECT_FLOAT_EQ(Radiation(), 100);
    stats->HealRadiation(-30);
    EXPECT_FLOAT_EQ(stats->Health()->maxValue().Value(), 30);
}

TEST_F(StatsHanderTest, EachRadiationAlertIsSaidOnceAboveItsThresholdAndAgainOnlyAfterFallingBelow) {
    SpawnCharacter();
    StartNeeds();
    std::vector<std::string> said;
    // Adds a mark to the text when the display time is not 2 seconds, so comparing the strings
    // checks the time as well.
    struct Ear {
        std::vector<std::string>* said;
        void Heard(const std::string& text, float seconds) {
            said->push_back(text + (seconds == 2 ? "" : " (not 2 s)"));
        }
    } ear{&said};
    // The event keeps the address of a local object, so the handler must be removed before this
    // test returns. The checks in between are EXPECTs, which do not leave the function early.
    GlobalEvents::OnSay.Add(&ear, &Ear::Heard);
    const std::string low = L::Localize("DescWords.RadiationAlertLow");
    const std::string medium = L::Localize("DescWords.RadiationAlertMedium");
    const std::string high = L::Localize("DescWords.RadiationAlertHigh");
    // 10 and 50 themselves say nothing; 12 and 55 do. A level that stays up is silent, as with the
    // second 12. Falling to 49 readies only the high alert, so 51 repeats that one alone. Falling
    // to 5 readies all three, and the jump to 60 then says them from low to high in one call.
    const struct {
        float radiation;
        std::vector<std::string> alerts;
    } steps[] = {
        {10, {}},
        {9, {}},
        {12, {low}},
        {12, {}},
        {8, {}},
        {11, {low}},
        {35, {medium}},
        {55, {high}},
        {50, {}},
        {49, {}},
        {51, {high}},
        {5, {}},
        {60, {low, medium, high}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.radiation);
        said.clear();
        SetRadiation(step.radiation);
        // The clock stands still in this loop, so each step gets exactly this one check.
        needs->HandleAlert();
        EXPECT_EQ(said, step.alerts);
    }
    GlobalEvents::OnSay.Remove(&ear, &Ear::Heard);
}

TEST_F(StatsHanderTest, EverySecondTheCharactersOwnDoseIsTakenAndTheLiquidatorPerkTakesThreeOff) {
    SpawnCharacter();
    stats->radArmor->SetBaseValue(4);
    stats->roentgenPerTick->SetBaseValue(2);
    StartNeeds();
    Advance(0.9);
    EXPECT_FLOAT_EQ(Radiation(), 0);
    Advance(0.2);
    EXPECT_FLOAT_EQ(Radiation(), 2);  // the armour does not count

    // With the character's own dose at 0 only the perk moves the level: 7 - 3 = 4 after one
    // second. Two more seconds give 1 and then 0, not -2.
    stats->roentgenPerTick->SetBaseValue(0);
    SetRadiation(7);
    ActivatePerks({"Liquidator"});
    EXPECT_TRUE(perks->HasLiquidatorPerk);
    Advance(1);
    EXPECT_FLOAT_EQ(Radiation(), 4);
    Advance(2);
    EXPECT_FLOAT_EQ(Radiation(), 0);
}

TEST_F(StatsHanderTest, ARadiationZoneDosesEverySecondThroughTheArmourUntilTheCharacterLeaves) {
    SpawnCharacter();
    stats->radArmor->SetBaseValue(2);
    StartNeeds();
    needs->StopRadiationTick();  // outside any zone: nothing to stop
    Advance(0.5);
    needs->StartRadiationTick(6);
    EXPECT_TRUE(needs->InRadiationZone());
    EXPECT_FLOAT_EQ(Radiation(), 0);  // the first dose after a second
    Advance(1);
    EXPECT_FLOAT_EQ(Radiation(), 3);
    // The new dose is 10 / 2 = 5 a second, so two seconds lead from 3 to 13. Had the first zone
    // kept running beside it, the level would be 19.
    needs->StartRadiationTick(10);  // another zone replaces the first
    Advance(2);
    EXPECT_FLOAT_EQ(Radiation(), 13);
    needs->StopRadiationTick();
    EXPECT_FALSE(needs->InRadiationZone());
    Advance(3);
    EXPECT_FLOAT_EQ(Radiation(), 13);
}

}  // namespace
}  // namespace greyfen
