#include "world/time/game_time.h"

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "npc/bots/npc_bot.h"
#include "npc/npc.h"
#include "npc/spawn/shnork_counter.h"
#include "npc/spawn/spawn_zone.h"
#include "support/engine_fixture.h"
#include "world/time/digital_clock.h"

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
        Frame();
    }
    ~GameTimeTest() override {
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
    EXPECT_EQ(text->Text(), "23:59.60") << "the last half second of a minute reads 60";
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

TEST_F(GameTimeTest, ASecondGameClockGivesWayAndWithoutAClockItIsDay) {
    auto& second = scene_->CreateObject("Second").AddComponent<GameTime>();
    engine::Ref<GameTime> copy(second);
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(GameTime::Instance(), game);
    clock->SetNightTime();
    game->Owner().Destroy();
    Frame();
    EXPECT_EQ(GameTime::Instance(), nullptr);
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
    zoneObject.SetActive(false);  // the counter switches it on

    clock->SetTime(20, 0, 0);  // night by the hour, not judged yet
    Advance(0.1);
    EXPECT_FALSE(zoneObject.ActiveSelf()) << "the counter waits for the switch to night";
    clock->SetNightTime();
    Advance(0.1);
    ASSERT_TRUE(zoneObject.ActiveSelf());

    clock->SetDayTime();
    for (int i = 0; i < 50; ++i) zone.UpdateCounter(&snork);
    EXPECT_EQ(zone.snorkCounter, 49) << "by day the fiftieth kill tries again";
    clock->SetTime(23, 0, 0);
    zone.UpdateCounter(&snork);
    EXPECT_EQ(zone.snorkCounter, 51) << "the zone reads the clock's hour";
}

}  // namespace
}  // namespace greyfen
