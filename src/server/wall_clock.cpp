/*
 * Writes a time point as the fixed-width date text of HTTP headers by splitting it into a calendar
 * day and the time within that day.
 */
#include "server/wall_clock.h"

#include <fmt/format.h>

#include <array>

namespace server {

std::string FormatHttpDate(WallClock::TimePoint time) {
    // Names of their own rather than the C library's, which follow the locale.
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Floor rounds toward the past, so times before 1970 work too: one second before the epoch
    // gives day 1969-12-31 and 23:59:59, not a negative clock.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto days = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{seconds - days};
    const std::chrono::weekday weekday{days};
    // c_encoding counts from Sunday as 0, as kDays does, while months count from 1, hence the
    // subtraction.
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kDays[weekday.c_encoding()],
                       static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                       static_cast<int>(date.year()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count());
}

}  // namespace server
