/*
 * Puts the award calendar into a fixed state and shows it as the plain window, with the info panel
 * of one day, and after the free reward is taken. All three scenes go through OpenOnTheTenth,
 * which writes the reward progress into the player's stats, raises a network time event with a
 * fixed date and only then opens the calendar, so the picture does not depend on the real day. The
 * closing callbacks undo this from the inside out, first the inner panel and then the calendar.
 */
#include "pilot/showcase/calendar_showcase.h"

#include "engine/scene/scene_object.h"
#include "online/calendar/awards_calendar.h"
#include "online/calendar/calendar_bootstrap.h"
#include "online/calendar/reward_message.h"
#include "online/calendar/reward_slot.h"
#include "online/time/time_play_system.h"
#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"
#include "player/stats/player_stats.h"

#include <chrono>
#include <stdexcept>

namespace pilot {
namespace {

using namespace std::chrono;

/// The camp on 10 May at noon by the network's clock, the stalker having taken rewards 1 to 5, the last on the
/// 9th, and the calendar open.
void OpenOnTheTenth(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    greyfen::CalendarBootstrap* bootstrap = greyfen::CalendarBootstrap::Instance();
    if (!stats || !bootstrap) throw std::runtime_error("no calendar in the camp");
    stats->calendarGUID = "Stalker LessThen50Lvl";
    // Counts the reward that is next, not the last one taken: with rewards 1 to 5 taken it is 6.
    stats->DayOfRewards = 6;
    stats->SetTakeRewardDate(2027y / May / 9);
    // Raises the clock event by hand with 10 May, 12:00, the day after the last take on the 9th,
    // so the sixth reward is due.
    greyfen::TimePlaySystem::OnDateTimeHasBeenResponsed.Raise(sys_days(2027y / May / 10) + hours(12));
    bootstrap->OpenCalendar();
    pilot.Wait(1);  // the currency counter settles
}

void CloseCalendar(Pilot&) {
    if (greyfen::AwardsCalendar* calendar = greyfen::AwardsCalendar::InUse()) calendar->Close();
}

}  // namespace

std::vector<MenuShowcase> CalendarShowcases() {
    return {{"window", OpenOnTheTenth, CloseCalendar},
            {"info",
             [](Pilot& pilot) {
                 OpenOnTheTenth(pilot);
                 // Day 7 lies one past the current reward, 6.
                 pilot.Tap("Days/Day7");
                 pilot.Wait(0.2);
             },
             [](Pilot& pilot) {
                 pilot.Tap("Info/Box/Close");
                 CloseCalendar(pilot);
             }},
            {"picked",
             [](Pilot& pilot) {
                 OpenOnTheTenth(pilot);
                 pilot.Tap("FreeGroup/Free");
                 pilot.Wait(0.2);
             },
             [](Pilot& pilot) {
                 pilot.Tap("Picked/Box/Close");
                 CloseCalendar(pilot);
             }}};
}

}  // namespace pilot
