// The award calendar in play, by real taps and by the server's clock: a stalker of level 2 who first plays on
// the second of May takes the first award free and catches up the second for an ad, which the local ad card
// pays once it has run; the next day the third award is free; in the next month the calendar starts again from
// its first award. Every take is on disk at once: each day ends with the game killed, not closed.
#include "pilot/showcase/enter_sector.h"
#include "playthroughs/date_page.h"
#include "playthroughs/killed_game.h"
#include "playthroughs/playthrough_start.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "online/calendar/awards_calendar.h"
#include "online/calendar/awards_items_set.h"
#include "online/calendar/reward_slot.h"
#include "player/stats/player_stats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using greyfen::SlotState;
using nlohmann::json;
using playthrough::DatePage;

class ServicesCalendar : public playthrough::FreshStart {
protected:
    ServicesCalendar() : FreshStart("calendar") {}

    /// The game whose clock asks the page for its date.
    pilot::PilotOptions On(const DatePage& page) const {
        pilot::PilotOptions options = Options();
        options.gameArguments = {"--date-page", page.Address()};
        return options;
    }

    static bool Reachable(pilot::Pilot& pilot, std::string_view pathEnd) {
        for (const auto& control : pilot.Controls())
            if (control.path.ends_with(pathEnd) && control.reachable) return true;
        return false;
    }
    /// Waits for the network date to show the HUD's calendar button, and opens the calendar with it.
    static void OpenTheCalendar(pilot::Pilot& pilot) {
        ASSERT_TRUE(WaitFor(
            pilot, [&] { return Reachable(pilot, "Calendar/Button"); }, 15))
            << "the calendar button shows once the date has come";
        pilot.Tap("Calendar/Button");
        pilot.Wait(0.3);
        ASSERT_NE(greyfen::AwardsCalendar::InUse(), nullptr);
    }
    /// The states of the first slots of the calendar shown.
    static std::vector<SlotState> States(std::size_t count) {
        std::vector<SlotState> states;
        const engine::SceneObject* days = greyfen::AwardsCalendar::InUse()->generateSlotsParent.Get();
        for (std::size_t i = 0; i < days->ChildCount() && states.size() < count; ++i)
            if (!days->Child(i).Destroying())
                states.push_back(days->Child(i).GetComponent<greyfen::RewardSlot>()->State());
        return states;
    }
    static int Units(const json& me, const std::string& id) {
        int units = 0;
        for (const json& cell : me["bag"]) {
            const std::string held = cell.get<std::string>();
            if (held.rfind(id + " x", 0) == 0) units += std::stoi(held.substr(id.size() + 2));
        }
        return units;
    }
    /// Lines of the analytics file that name the event.
    int AnalyticsEvents(const std::string& event) const {
        std::ifstream in(dataDir_ / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + event + "\"") != std::string::npos) ++count;
        return count;
    }
};

TEST_F(ServicesCalendar, TodaysAwardACatchUpByAdAndTheNextDayAndMonthByTheServersClock) {
    int expTaken = 0;
    {
        SCOPED_TRACE("the second of May");
        DatePage page("Sun, 02 May 2027 09:00:00 GMT");
        auto pilot = std::make_unique<pilot::Pilot>(On(page));
        auto record = pilot::StalkerRecord(*pilot, "Ilse", {1, 2, 1, 2});
        record->level = 2;
        pilot::EnterSector(*pilot, record);
        OpenTheCalendar(*pilot);
        EXPECT_EQ(States(3), (std::vector<SlotState>{SlotState::CanBePicked, SlotState::GetByAds, SlotState::Blocked}));
        EXPECT_FALSE(Reachable(*pilot, "AdsGroup/Ad")) << "the free award comes first";
        const int rubles = pilot->State("player")["rubles"];
        pilot->Tap("FreeGroup/Free");
        EXPECT_EQ(pilot->State("player")["rubles"], rubles + 300) << "the first award of the stalker's set";
        pilot->Tap("Picked/Box/Close");
        pilot->Wait(0.2);
        EXPECT_EQ(States(3), (std::vector<SlotState>{SlotState::Picked, SlotState::GetByAds, SlotState::Blocked}));
        EXPECT_FALSE(Reachable(*pilot, "FreeGroup/Free")) << "one free award a day";

        // The first, missed, for an ad: the card runs its seconds, then the award is there.
        const int bandages = Units(pilot->State("player"), "bandage");
        ASSERT_TRUE(Reachable(*pilot, "AdsGroup/Ad"));
        pilot->Tap("AdsGroup/Ad");
        ASSERT_TRUE(WaitFor(
            *pilot, [] { return greyfen::PlayerStats::Instance()->DayOfRewards == 3; }, 15));
        pilot->Tap("Picked/Box/Close");
        pilot->Wait(0.2);
        EXPECT_EQ(Units(pilot->State("player"), "bandage"), bandages + 5);
        EXPECT_EQ(States(3), (std::vector<SlotState>{SlotState::Picked, SlotState::Picked, SlotState::Blocked}));
        EXPECT_FALSE(Reachable(*pilot, "AdsGroup/Ad")) << "caught up to today";
        EXPECT_EQ(AnalyticsEvents("Get_FREE_Reward"), 1);
        EXPECT_EQ(AnalyticsEvents("Add_CalendarReward"), 1);
        // Killed with the calendar open: the takes must be on disk already.
        playthrough::KillTheGame(pilot, dataDir_);
    }
    {
        SCOPED_TRACE("the next day");
        DatePage page("Mon, 03 May 2027 09:00:00 GMT");
        auto pilot = std::make_unique<pilot::Pilot>(On(page));
        PlayTheFirstCard(*pilot);
        EXPECT_EQ(Units(pilot->State("player"), "bandage"), 8) << "the starting three and the ad's five";
        OpenTheCalendar(*pilot);
        EXPECT_EQ(States(4), (std::vector<SlotState>{SlotState::Picked, SlotState::Picked, SlotState::CanBePicked,
                                                     SlotState::Blocked}));
        const int exp = pilot->State("player")["exp"];
        pilot->Tap("FreeGroup/Free");
        pilot->Tap("Picked/Box/Close");
        pilot->Wait(0.2);
        expTaken = pilot->State("player")["exp"].get<int>();
        EXPECT_GE(expTaken, exp + 150);
        EXPECT_EQ(States(4), (std::vector<SlotState>{SlotState::Picked, SlotState::Picked, SlotState::Picked,
                                                     SlotState::Blocked}));
        EXPECT_FALSE(Reachable(*pilot, "FreeGroup/Free")) << "one free award a day";
        EXPECT_FALSE(Reachable(*pilot, "AdsGroup/Ad")) << "nothing missed";
        EXPECT_EQ(AnalyticsEvents("Get_FREE_Reward"), 2) << "this day's and the first's";
        playthrough::KillTheGame(pilot, dataDir_);
    }
    {
        SCOPED_TRACE("the first of June");
        DatePage page("Tue, 01 Jun 2027 09:00:00 GMT");
        pilot::Pilot pilot(On(page));
        PlayTheFirstCard(pilot);
        EXPECT_EQ(pilot.State("player")["exp"].get<int>(), expTaken) << "the third day's award was on disk";
        OpenTheCalendar(pilot);
        EXPECT_EQ(greyfen::PlayerStats::Instance()->DayOfRewards, 1);
        EXPECT_EQ(States(2), (std::vector<SlotState>{SlotState::CanBePicked, SlotState::Blocked}));
        EXPECT_EQ(greyfen::AwardsCalendar::InUse()->currentSet->setGUID, "Stalker LessThen50Lvl");
    }
}

}  // namespace
