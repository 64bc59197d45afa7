#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

class AwardsItemsSet;

/// What a day slot of the calendar offers.
enum class SlotState { CanBePicked = 0, Picked = 1, Blocked = 2, NotOpened = 3, GetByAds = 4 };

/// The states of a set's slots on a day, and which slot the free and the ad buttons take (0-based, -1 for none).
struct CalendarDay {
    std::vector<SlotState> states;
    int today = -1;
    int freeSlot = -1;
    int adsSlot = -1;
};

/// The slots of a set of `count` rewards on `date`, for a player whose next reward is number `dayOfRewards`
/// (from 1) and who last took one on `taken`. Slot i (from 1) is today's when i is the day of the month; later
/// slots are blocked; slot dayOfRewards is free unless a reward was taken today; earlier ones are picked; the
/// next one to catch up with an ad is the one after the free slot, or, once today's is taken, the free slot's
/// place itself. Month and year are settled before: the day comparisons look at the day of the month.
CalendarDay LayOutDay(int count, int dayOfRewards, std::chrono::year_month_day date, std::chrono::year_month_day taken);

/// The calendar's progress as the player's stats keep it.
struct CalendarProgress {
    int dayOfRewards = 1;
    std::string calendarGUID;
    std::chrono::year_month_day taken{};
};

/// The set for a new date. The set in use stays while the last take lies in the same month and year and a set
/// is stored; it is the set of that GUID (the first set when none has it). Otherwise the set is chosen anew by
/// class and level group, the progress starts from reward 1 and the GUID follows the chosen set (nullptr and
/// an empty GUID when none matches).
std::shared_ptr<const AwardsItemsSet> ChooseSet(const std::vector<std::shared_ptr<const AwardsItemsSet>>& sets,
                                                CalendarProgress& progress, std::chrono::year_month_day date,
                                                std::string_view className, int level);

/// A number as the currency counter shows it, with a comma between thousands: "12,500".
std::string GroupThousands(long long value);

}  // namespace greyfen
