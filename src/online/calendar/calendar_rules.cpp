/*
 * Holds the calendar's rules apart from any scene object: which set applies, what each day slot
 * offers, and how a number is grouped. ChooseSet writes its choice back into the progress it is
 * given, while the other two functions just compute a result from their arguments.
 */
#include "online/calendar/calendar_rules.h"

#include "online/calendar/awards_items_set.h"

#include <cstdlib>

namespace greyfen {

CalendarDay LayOutDay(int count, int dayOfRewards, std::chrono::year_month_day date,
                      std::chrono::year_month_day taken) {
    CalendarDay day;
    const int today = static_cast<int>(static_cast<unsigned>(date.day()));
    const int takenDay = static_cast<int>(static_cast<unsigned>(taken.day()));
    const int d = dayOfRewards;
    // With 5 slots, next reward 3, the 4th of the month and a last take on the 2nd: slots 1 and 2
    // are Picked, 3 is CanBePicked, 4 is GetByAds and 5 is Blocked, so today is 3, freeSlot 2 and
    // adsSlot 3.
    for (int i = 1; i <= count; ++i) {
        SlotState state = SlotState::NotOpened;
        if (i == today) day.today = i - 1;
        // Tested first, so a player whose next reward lies past today gets no free slot.
        if (i > today) {
            state = SlotState::Blocked;
        } else if (i == d && date != taken) {
            state = SlotState::CanBePicked;
            day.freeSlot = i - 1;
        } else if (i < d) {
            state = SlotState::Picked;
        } else if ((i == d + 1 && today != takenDay) || (i == d && today == takenDay)) {
            state = SlotState::GetByAds;
            day.adsSlot = i - 1;
        }
        day.states.push_back(state);
    }
    return day;
}

std::shared_ptr<const AwardsItemsSet> ChooseSet(const std::vector<std::shared_ptr<const AwardsItemsSet>>& sets,
                                                CalendarProgress& progress, std::chrono::year_month_day date,
                                                std::string_view className, int level) {
    if (progress.taken.month() == date.month() && progress.taken.year() == date.year() &&
        !progress.calendarGUID.empty()) {
        for (const auto& set : sets)
            if (set && set->setGUID == progress.calendarGUID) return set;
        // A stored GUID that no set carries falls back to the first set and leaves the progress as
        // it was.
        return sets.empty() ? nullptr : sets.front();
    }
    const HeroClassRequirement wantedClass = ClassRequirementOf(className);
    const HeroLevelRequirement wantedLevel = LevelRequirementOf(level);
    // Reset even when no set matches below.
    progress.dayOfRewards = 1;
    for (const auto& set : sets)
        if (set && set->classRequirement == wantedClass && set->levelRequirement == wantedLevel) {
            progress.calendarGUID = set->setGUID;
            return set;
        }
    // The empty GUID makes the next call choose again, even within the same month.
    progress.calendarGUID.clear();
    return nullptr;
}

std::string GroupThousands(long long value) {
    // Built digit by digit: inserting into the digits set off a false overlap warning in the optimised build.
    const std::string digits = std::to_string(std::llabs(value));
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // A comma goes in where the digits left are a multiple of three: for 12500 that is at
        // index 2, with 3 left. The test for at > 0 keeps 500 from becoming ",500".
        if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

}  // namespace greyfen
