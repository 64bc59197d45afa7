/*
 * Checks the game clock, the judgement of day and night, and what hangs on them. DigitalClock runs
 * the hours and shows them; GameTime holds the last judgement, IsNight, which changes on
 * SetNightTime, SetDayTime and a network date but not as the clock runs on. Two answers to whether
 * it is night can therefore differ: HourIsNight reads the running hour, JudgedNight the last
 * judgement. Judging also switches the night filter and raises the global news of night or day,
 * which the fixture counts.
 */
#include "world/time/game_time.h"

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "npc/bots/npc_bot.h"
#include "npc/npc.h"
#include "npc/spawn/shnork_counter.h"
#include "npc/spawn/spawn_zone.h"
#include "online/time/time_play_system.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"
#include "world/time/digital_clock.h"
#include "world/time/environment.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The game clock with its HUD clock, its text and night filter, and a count of the night and day news.
class GameTimeTest : public testing_support::EngineTest {
protected:
    GameTimeTest() {
        engine::SceneObject& hud = scene_->CreateObject("Clock");
        text = &hud.CreateChild("Time").AddComponent<engine::UiText>();
        filter = &hud.CreateChild("Night").AddComponent<engine::UiImage>();
        filter->SetEnabled(false);
        clock = &hud.AddComponent<DigitalClock>();
        clock->TimeText = text;
        clock->nightFilter = filter;
        game = &scene_->CreateObject("World").AddComponent<GameTime>();
        game->DigitalClock = clock;
        GlobalEvents::OnNightTime.Add(this, &GameTimeTest::Night);
        GlobalEvents::OnDayTime.Add(this, &GameTimeTest::Day);
        // One frame, so that the clock has written its first text before a test reads it.
        Frame();
    }
    ~GameTimeTest() override {
        // The global events outlive the fixture, so its handlers must go before it does, or the
        // next news would call a destroyed object.
        GlobalEvents::OnNightTime.Remove(this, &GameTimeTest::Night);
        GlobalEvents::OnDayTime.Remove(this, &GameTimeTest::Day);
    }
    void Night() { ++nights; }
    void Day() { ++days; }

    engine::UiText* text = nullptr;
    engine::UiImage* filter = nullptr;
    DigitalClock* clock = nullptr;
    GameTime* game = nullptr;
    int nights = 0;
    int days = 0;
};

TEST_F(GameTimeTest, TheClockRunsFromNoonCarriesItsSecondsAndMinutesAndShowsTheTime) {
    EXPECT_EQ(GameTime::Instance(), game);
    EXPECT_FALSE(clock->IsTimeSet);
    EXPECT_FALSE(GameTime::HourIsNight()) << "the clock starts by day";
    EXPECT_EQ(text->Text(), "12:00.00");
    clock->SetTime(23, 59, 59.5f);
    EXPECT_TRUE(clock->IsTimeSet);
    Frame();
    EXPECT_EQ(text->Text(), "23:59.59") << "the last half second of a minute reads 59, never 60";
    // 59.5 s and 0.6 s pass the full minute, and the carry runs through minute, hour and day at
    // once: 23:59 becomes 00:00, with the hour back at 0 and not at 24.
    Advance(0.6);
    EXPECT_EQ(text->Text(), "00:00.00") << "the carries come before the advance, and the day turns over";
    EXPECT_EQ(clock->CurrentHours, 0);
    Advance(10);
    EXPECT_EQ(text->Text(), "00:00.10");
}

TEST_F(GameTimeTest, NightRunsFromNineteenToFiveAndOnlyTheSwitchesJudgeIt) {
    for (int hour = 0; hour < 24; ++hour) {
        clock->CurrentHours = static_cast<float>(hour);
        EXPECT_EQ(clock->CheckIsNight(), hour < 6 || hour > 18) << hour;
    }
    clock->SetTime(18, 59, 30);
    // From 18:59:30 these 31 s bring the clock to 19:00:01, night by the hour. No switch or date
    // has come, so IsNight, the filter and the count of news stay as they were.
    Advance(31);
    EXPECT_TRUE(clock->CheckIsNight());
    EXPECT_TRUE(GameTime::HourIsNight()) << "bots and the snork boss zone read the hour";
    EXPECT_TRUE(NPCBot::IsNight());
    EXPECT_FALSE(game->IsNight) << "the running clock does not judge day and night";
    EXPECT_FALSE(filter->Enabled());
    EXPECT_EQ(nights, 0);

    clock->SetNightTime();
    EXPECT_EQ(clock->CurrentHours, 19);
    EXPECT_TRUE(game->IsNight);
    EXPECT_TRUE(GameTime::JudgedNight());
    EXPECT_TRUE(filter->Enabled());
    EXPECT_EQ(nights, 1);
    clock->SetDayTime();
    EXPECT_EQ(clock->CurrentHours, 12);
    EXPECT_FALSE(game->IsNight);
    EXPECT_FALSE(filter->Enabled());
    EXPECT_FALSE(NPCBot::IsNight());
    EXPECT_EQ(days, 1);
}

TEST_F(GameTimeTest, EachNetworkDateSetsTheClockAndJudgesDayAndNightAgain) {
    auto& weather = scene_->CreateObject("Weather").AddComponent<EnvironmentManager>();
    using namespace std::chrono;
    const sys_days day = 2026y / December / 31;
    const struct {
        sys_seconds date;
        const char* shown;
        bool night;
    } cases[] = {{day + 18h + 59min + 30s, "18:59.30", false},
                 {day + 19h, "19:00.00", true},
                 {day + 23h, "23:00.00", true},
                 {day + 5h + 59min + 59s, "05:59.59", true},
                 {day + 6h, "06:00.00", false}};
    int heard = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TimePlaySystem::OnDateTimeHasBeenResponsed.Raise(c.date);
        ++heard;
        EXPECT_EQ(GameTime::DateTime, c.date);
        EXPECT_TRUE(clock->IsTimeSet);
        Frame();
        // Only hours and minutes are compared, as the frame may have moved the seconds on.
        EXPECT_EQ(text->Text().substr(0, 5), std::string(c.shown).substr(0, 5));
        EXPECT_EQ(game->IsNight, c.night);
        EXPECT_EQ(filter->Enabled(), c.night);
        // Three nights follow each other in the table, so the sum keeps up with the dates only if
        // an unchanged judgement is told again, while the weather list must not gain a second
        // night.
        EXPECT_EQ(nights + days, heard) << "every date tells the news, changed or not";
        EXPECT_EQ(weather.CurrentWeatherEvents.size(), c.night ? 1u : 0u) << "the night is listed once";
    }

    // 30 s after a date of 18:59:30 the clock reads 19:00, but it stays day until the next date.
    TimePlaySystem::OnDateTimeHasBeenResponsed.Raise(day + 18h + 59min + 30s);
    Advance(30.5);
    EXPECT_EQ(text->Text(), "19:00.00");
    EXPECT_FALSE(game->IsNight);
    EXPECT_FALSE(filter->Enabled());
    clock->SetNightTime();
    clock->SetNightTime();
    EXPECT_EQ(weather.CurrentWeatherEvents.size(), 1u);
    EXPECT_EQ(weather.CurrentWeatherEvents.front().WeatherEventName, "Night");
}

TEST_F(GameTimeTest, ASecondGameClockGivesWayAndWithoutAClockItIsDay) {
    auto& second = scene_->CreateObject("Second").AddComponent<GameTime>();
    // The reference turns empty once the second component is destroyed, which shows that the
    // newcomer goes and the first one stays.
    engine::Ref<GameTime> copy(second);
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(GameTime::Instance(), game);
    clock->SetNightTime();
    game->Owner().Destroy();
    Frame();
    EXPECT_EQ(GameTime::Instance(), nullptr);
    // The clock was last set to 19 by SetNightTime, yet with no game clock both questions answer
    // day.
    EXPECT_FALSE(GameTime::HourIsNight());
    EXPECT_FALSE(GameTime::JudgedNight());
    clock->SetDayTime();  // a clock without its game clock still tells the news
    EXPECT_EQ(days, 1);
}

TEST_F(GameTimeTest, TheSnorkBossZoneReadsTheHourAndItsCounterTheLastJudgement) {
    engine::SceneObject& zoneObject = scene_->CreateObject("BossZone");
    auto& zone = zoneObject.AddComponent<BigSnorkSpawnZone>();
    engine::SceneObject& dead = scene_->CreateObject("Snork");
    dead.SetActive(false);
    auto& snork = dead.AddComponent<NPC>();
    snork.EntityName = "Snork";
    auto& counter = scene_->CreateObject("Counter").AddComponent<ShnorkCounter>();
    counter.ShnorkolyutSpawner = zone;
    counter.areShnorksKilled = true;
    Frame();
    // Switched off only after a frame in which it was active, so that finding it active later is
    // the counter's doing.
    zoneObject.SetActive(false);  // the counter switches it on

    clock->SetTime(20, 0, 0);  // night by the hour, not judged yet
    Advance(0.1);
    EXPECT_FALSE(zoneObject.ActiveSelf()) << "the counter waits for the switch to night";
    clock->SetNightTime();
    Advance(0.1);
    ASSERT_TRUE(zoneObject.ActiveSelf());

    clock->SetDayTime();
    // By day the counter climbs to 50 and steps back to 49, so the next kill reaches 50 again. At
    // hour 23 one more kill takes it from 49 through 50 to 51. SetTime judges nothing, so the last
    // judgement is still day, and the zone can only have gone by the hour.
    for (int i = 0; i < 50; ++i) zone.UpdateCounter(&snork);
    EXPECT_EQ(zone.snorkCounter, 49) << "by day the fiftieth kill tries again";
    clock->SetTime(23, 0, 0);
    zone.UpdateCounter(&snork);
    EXPECT_EQ(zone.snorkCounter, 51) << "the zone reads the clock's hour";
}

class EnvironmentFXTest : public testing_support::SaveFolder, public testing_support::EngineTest {
protected:
    EnvironmentFXTest() { engine_.ProjectContext().Bind(settings); }
};

TEST_F(EnvironmentFXTest, TheEffectsToggleStartsOffWithoutAStoredChoiceAndStoresEachChange) {
    engine::SceneObject& effects = scene_->CreateObject("Effects");
    engine::SceneObject& object = scene_->CreateObject("Toggle");
    object.SetActive(false);
    auto& toggle = object.AddComponent<engine::Toggle>();
    auto& activator = object.AddComponent<EnvironmentFXActivator>();
    activator.environmentFX = &effects;
    object.SetActive(true);
    // The effects object was active when made; with no stored choice the activator hides it and
    // the toggle reads off.
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(effects.ActiveSelf());
    toggle.SetIsOn(true);
    EXPECT_TRUE(effects.ActiveSelf());
    EXPECT_EQ(settings.GetInt(EnvironmentFXActivator::kKey, -1), 1) << "1 shows the effects";
    toggle.SetIsOn(false);
    EXPECT_FALSE(effects.ActiveSelf());
    EXPECT_EQ(settings.GetInt(EnvironmentFXActivator::kKey, -1), 0);
}

}  // namespace
}  // namespace greyfen
