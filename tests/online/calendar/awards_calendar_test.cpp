#include "online/calendar/awards_calendar.h"

#include "core/saves/save_load.h"

#include "crafting/crafting_window_fixture.h"
#include "engine/ads/ad_card.h"
#include "engine/ads/local_ads.h"
#include "engine/analytics/analytics.h"
#include "engine/ui/ui_image.h"
#include "model/items/item.h"
#include "online/ads/ads_controller.h"
#include "online/calendar/awards_items_set.h"
#include "online/calendar/calendar_bootstrap.h"
#include "online/calendar/reward_message.h"
#include "online/calendar/reward_slot.h"
#include "online/calendar/timer_manager.h"
#include "online/time/time_play_system.h"
#include "support/save_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using greyfen::AwardsCalendar;
using greyfen::SlotState;
using testing::ElementsAre;

/// The shipped calendar over the small bag of the crafting windows, with a stalker below level 50: its set is
/// the shipped "Stalker LessThen50Lvl" (day 1 rubles, day 2 five bandages, day 3 experience, day 4 water).
class AwardsCalendarTest : public testing_support::SaveFolder, public testing_support::CraftingWindowTest {
protected:
    AwardsCalendarTest() {
        // The calendar's keys live in the settings, as in the game: the stat block is made again knowing them.
        engine_.ProjectContext().Bind(settings);
        stats->Owner().Destroy();
        Frame();
        greyfen::PlayerStats::ResetInstance();
        stats = &scene_->CreateObject("Stats").AddComponent<greyfen::PlayerStats>();
        Advance(0.2);
        analytics_ = std::make_unique<engine::Analytics>(folder);
        engine_.ProjectContext().Bind(*analytics_);
        ads_ = &engine_.AddSystem<engine::LocalAds>(
            engine_, engine::LocalAdSettings{.state = engine::LocalAdState::ready, .cardSeconds = 5, .loadSeconds = 1});
        engine_.ProjectContext().Bind<engine::AdService>(*ads_);
        engine::Instantiate("templates/items/rarity_colors.json", *scene_);
        engine::Instantiate("templates/ads/ads_controller.json", *scene_);
        stats->characterLevel = 2;
        root_ = &engine::Instantiate("templates/calendar/calendar.json", *scene_);
        Frame();
        TakeErrors();  // no time system runs here: the date comes from the test
        Advance(1.1);  // the ads load
    }
    ~AwardsCalendarTest() override { ads_ = nullptr; }

    /// The network date of that day at noon.
    static void DateIs(year_month_day day) {
        greyfen::TimePlaySystem::OnDateTimeHasBeenResponsed.Raise(sys_days(day) + hours(12));
    }
    AwardsCalendar& Calendar() { return *root_->Find("Canvas/Window")->GetComponent<AwardsCalendar>(); }
    void Open() {
        greyfen::CalendarBootstrap::Instance()->OpenCalendar();
        Frame();
    }
    /// The 4th, with only day 1 taken, today: days 2 to 4 are to be caught up with ads.
    void OpenOnTheFourthWithDayOneTaken() {
        DateIs(2026y / May / 4);
        stats->DayOfRewards = 2;
        stats->SetTakeRewardDate(2026y / May / 4);
        Open();
    }
    std::vector<SlotState> States() {
        std::vector<SlotState> states;
        engine::SceneObject& days = *root_->Find("Canvas/Window/Panel/Days");
        for (std::size_t i = 0; i < days.ChildCount(); ++i)
            if (!days.Child(i).Destroying())
                states.push_back(days.Child(i).GetComponent<greyfen::RewardSlot>()->State());
        return states;
    }
    bool Shown(std::string_view path) {
        const engine::SceneObject* object = root_->Find(path);
        return object && object->ActiveInHierarchy();
    }
    void Tap(std::string_view path) { Click(*root_, path); }
    /// The game killed now and started again from its files as they stand: the bag as its file holds it, and
    /// the stats and calendar keys as the settings file and the character's file hold them.
    struct Stored {
        int dayOfRewards = 0;
        std::string takeRewardDate;
        int rubles = 0;
    };
    Stored Kill() {
        KillAndLoad();
        engine::SettingsStore onDisk(folder);
        const auto file = greyfen::SaveLoad::ReadSaveText(data.ReadText(greyfen::SaveLoad::GetSaveFilePath("Tester")));
        return {onDisk.GetInt("DayOfRewardsTester", 0), onDisk.GetString("takeRewardDateStringTester", ""),
                file ? file->stats.rubles : -1};
    }
    /// Runs the ad card to its end.
    void WatchTheAd() {
        ASSERT_NE(ads_->Card(), nullptr) << "no ad plays";
        Advance(5.1);
        Frame();
    }

    std::unique_ptr<engine::Analytics> analytics_;
    engine::LocalAds* ads_ = nullptr;
    engine::SceneObject* root_ = nullptr;
};

TEST_F(AwardsCalendarTest, TheButtonShowsFromLevelTwoOnceADateHasChosenASet) {
    engine::SceneObject& holder = scene_->CreateObject("Hud");
    holder.AddComponent<greyfen::CalendarButton>().button = &holder.CreateChild("Button");
    holder.Find("Button")->SetActive(false);
    Frame();
    stats->characterLevel = 1;
    DateIs(2026y / May / 2);
    EXPECT_FALSE(holder.Find("Button")->ActiveSelf()) << "below level 2 the button stays as it was";
    stats->characterLevel = 2;
    DateIs(2026y / May / 2);
    EXPECT_TRUE(holder.Find("Button")->ActiveSelf());
    EXPECT_EQ(Calendar().currentSet->setGUID, "Stalker LessThen50Lvl");
}

TEST_F(AwardsCalendarTest, AWindowOpenedBeforeAnyDateClosesItself) {
    Open();
    Frame();
    EXPECT_FALSE(Shown("Canvas/Window"));
    DateIs(2026y / May / 2);
    Open();
    Frame();
    EXPECT_TRUE(Shown("Canvas/Window"));
}

TEST_F(AwardsCalendarTest, TheFreeTakeGrantsTodaysRewardMovesOnADayAndSavesTheItemsAtOnce) {
    // Day 1 was taken yesterday: today's free reward is day 2, five bandages. Eight lie in the bag already, so
    // two join their stack and three fill a cell of their own.
    DateIs(2026y / May / 1);
    stats->DayOfRewards = 2;
    stats->SetTakeRewardDate(2026y / May / 1);
    DateIs(2026y / May / 2);
    greyfen::ItemSlot& held = *inventory->GetOnlyInventoryItemSlots()[0];
    Put(held, "bandage", 8);
    Open();
    EXPECT_EQ(States()[1], SlotState::CanBePicked);
    EXPECT_TRUE(Shown("Canvas/Window/Panel/FreeGroup/Free"));
    Tap("Canvas/Window/Panel/FreeGroup/Free");
    EXPECT_EQ(stats->DayOfRewards, 3);
    EXPECT_EQ(stats->takeRewardDate(), 2026y / May / 2);
    EXPECT_THAT(Bag(), ElementsAre("bandage x10", "bandage x3"));
    EXPECT_TRUE(Shown("Canvas/Picked")) << "the picked panel tells what was taken";

    // Each cell holds an object of its own, and none is the set's template.
    const greyfen::Reward& reward = Calendar().currentSet->Items[1];
    const greyfen::ItemSlot& granted = *inventory->GetOnlyInventoryItemSlots()[1];
    EXPECT_NE(granted.GetItem().get(), reward.item.get());
    EXPECT_NE(held.GetItem().get(), reward.item.get());
    EXPECT_NE(granted.GetItem().get(), held.GetItem().get());
    EXPECT_FALSE(reward.item->IsCopy());

    Frame();
    EXPECT_EQ(States()[1], SlotState::Picked);
    EXPECT_EQ(States()[2], SlotState::Blocked) << "day 3 is not open yet on the 2nd";
    EXPECT_FALSE(Shown("Canvas/Window/Panel/FreeGroup")) << "one free reward a day";

    // The files already hold the bandages and the day: a kill now neither loses the award nor offers it again.
    const Stored stored = Kill();
    EXPECT_EQ(Units("bandage"), 13);
    EXPECT_EQ(stored.dayOfRewards, 3);
    EXPECT_EQ(stored.takeRewardDate, "2026-05-02");
}

TEST_F(AwardsCalendarTest, ACurrencyTakeIsOnDiskWithItsDayAtOnce) {
    DateIs(2026y / May / 1);
    Open();
    const int rubles = static_cast<int>(stats->Bruble.Value());
    Tap("Canvas/Window/Panel/FreeGroup/Free");  // day 1: 300 rubles
    ASSERT_EQ(static_cast<int>(stats->Bruble.Value()), rubles + 300);
    const Stored stored = Kill();
    EXPECT_EQ(stored.rubles, rubles + 300);
    EXPECT_EQ(stored.dayOfRewards, 2);
    EXPECT_EQ(stored.takeRewardDate, "2026-05-01");
}

TEST_F(AwardsCalendarTest, AnItemRewardThatDoesNotFitIsRefusedWithThePopupAndTheDayStaysOpen) {
    DateIs(2026y / May / 2);
    stats->DayOfRewards = 2;
    stats->SetTakeRewardDate(2026y / May / 1);
    Open();
    FillBag(0);
    Tap("Canvas/Window/Panel/FreeGroup/Free");
    EXPECT_EQ(stats->DayOfRewards, 2);
    EXPECT_EQ(stats->takeRewardDate(), 2026y / May / 1);
    EXPECT_THAT(Popups(), testing::Contains(Text("JEvents.NoFreeSpace")));
    EXPECT_FALSE(Shown("Canvas/Picked"));
    EXPECT_EQ(States()[1], SlotState::CanBePicked);
    EXPECT_EQ(Units("bandage"), 0);
}

TEST_F(AwardsCalendarTest, AnAdCatchesUpOneRewardThenLocksTheAdButtonForFiveMinutes) {
    OpenOnTheFourthWithDayOneTaken();
    EXPECT_EQ(States()[1], SlotState::GetByAds);
    EXPECT_TRUE(Shown("Canvas/Window/Panel/AdsGroup/Ad"));
    Tap("Canvas/Window/Panel/AdsGroup/Ad");
    EXPECT_EQ(stats->DayOfRewards, 2) << "nothing before the ad has been watched";
    WatchTheAd();
    EXPECT_EQ(stats->DayOfRewards, 3);
    EXPECT_EQ(Units("bandage"), 5);
    EXPECT_EQ(States()[2], SlotState::GetByAds) << "the next day waits for the next ad";

    auto* block = root_->Find("Canvas/Window/Panel/AdsGroup/Block")->GetComponent<engine::UiImage>();
    EXPECT_TRUE(block->Owner().ActiveSelf());
    Advance(60.5);
    EXPECT_NEAR(block->FillAmount(), 240.0 / 300.0, 1.0 / 300.0);
    Tap("Canvas/Window/Panel/AdsGroup/Ad");
    EXPECT_EQ(ads_->Card(), nullptr) << "no ad while the lock runs";
    Advance(240);
    Frame();
    EXPECT_FALSE(block->Owner().ActiveSelf());
    Tap("Canvas/Window/Panel/AdsGroup/Ad");
    WatchTheAd();
    EXPECT_EQ(stats->DayOfRewards, 4);
}

TEST_F(AwardsCalendarTest, AnAdForAnItemThatDoesNotFitIsRefusedBeforeItPlays) {
    OpenOnTheFourthWithDayOneTaken();
    FillBag(0);
    Tap("Canvas/Window/Panel/AdsGroup/Ad");
    EXPECT_EQ(ads_->Card(), nullptr) << "the player does not sit through an ad for nothing";
    EXPECT_THAT(Popups(), testing::Contains(Text("JEvents.NoFreeSpace")));
    EXPECT_EQ(stats->DayOfRewards, 2);
}

TEST_F(AwardsCalendarTest, AnAdClosedEarlyOrAnotherPanelsAdPaysNoCalendarReward) {
    OpenOnTheFourthWithDayOneTaken();
    Tap("Canvas/Window/Panel/AdsGroup/Ad");
    ASSERT_NE(ads_->Card(), nullptr);
    ads_->Card()->Close();
    Advance(1.2);  // closed, and the next ad loads
    EXPECT_EQ(stats->DayOfRewards, 2) << "an ad closed early pays nothing";
    greyfen::AdsController::Instance()->ShowRewarded();  // as the travel menu asks for its own
    WatchTheAd();
    EXPECT_EQ(stats->DayOfRewards, 2) << "the calendar no longer waits for an ad";
    Advance(1.1);
    Tap("Canvas/Window/Panel/AdsGroup/Ad");
    WatchTheAd();
    ASSERT_EQ(stats->DayOfRewards, 3);
    Advance(1.1);                                        // the next ad loads
    greyfen::AdsController::Instance()->ShowRewarded();  // as the travel menu asks for its own
    WatchTheAd();
    EXPECT_EQ(stats->DayOfRewards, 3);
}

TEST_F(AwardsCalendarTest, TappingASlotTellsOfItsRewardAndTheCounterFollowsTheCurrency) {
    DateIs(2026y / May / 2);
    Open();
    Tap("Canvas/Window/Panel/Days/Day2");
    ASSERT_TRUE(Shown("Canvas/Info"));
    auto text = [&](std::string_view path) { return root_->Find(path)->GetComponent<engine::UiText>()->Text(); };
    EXPECT_EQ(text("Canvas/Info/Box/Count"), "5");
    EXPECT_EQ(text("Canvas/Info/Box/Quality"), Text("DescWords.Quality") + Text("DescWords.QualityCommon"));
    EXPECT_FALSE(text("Canvas/Info/Box/Name").empty());
    Tap("Canvas/Info/Box/Close");
    EXPECT_FALSE(Shown("Canvas/Info"));

    stats->NEuro.SetValue(1000);
    Advance(0.1);
    const std::string first = text("Canvas/Window/Panel/Neuro");
    EXPECT_NE(first, "1,000Ⓝ") << "the counter runs toward the value";
    Advance(2);
    EXPECT_EQ(text("Canvas/Window/Panel/Neuro"), "1,000Ⓝ");
}

/// Hears a timer.
class TimerListener final : public engine::Component {
public:
    std::vector<std::string> heard;
    void Tick(int left) { heard.push_back(std::to_string(left)); }
    void Ended() { heard.emplace_back("ended"); }
};

class TimerTest : public testing_support::EngineTest {};

TEST_F(TimerTest, ATimerTicksEverySecondDownToZeroAndThenEnds) {
    auto& manager = scene_->CreateObject("Timers").AddComponent<greyfen::TimerManager>();
    ASSERT_EQ(greyfen::TimerManager::Instance(), &manager);
    auto& listener = scene_->CreateObject("Listener").AddComponent<TimerListener>();
    const std::shared_ptr<greyfen::Timer> timer = manager.NewTimer(3);
    timer->OnTimerTick.Add(&listener, &TimerListener::Tick);
    timer->OnTimerEnded.Add(&listener, &TimerListener::Ended);
    EXPECT_EQ(timer->MaxValue, 3);
    EXPECT_EQ(timer->currentTime, 2) << "the first second is under way";
    Advance(1.02);
    EXPECT_THAT(listener.heard, ElementsAre("2"));
    Advance(2.02);
    EXPECT_THAT(listener.heard, ElementsAre("2", "1", "0", "ended"));
    EXPECT_TRUE(timer->Ended());
}

}  // namespace
