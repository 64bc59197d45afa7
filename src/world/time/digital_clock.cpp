/*
 * Runs the HUD clock and turns its hour into day or night. Each frame `Update` moves the held time
 * on and writes it to the text, but leaves the question of night alone. `SetNightFilter` judges
 * it: it sets the tint, sends the global event and lists or unlists the night weather. `SetTime`
 * just stores, so a caller such as `GameTime::CheckTime` calls `SetNightFilter` after it and then
 * refreshes its own `IsNight`.
 */
#include "world/time/digital_clock.h"

#include "core/events/global_events.h"
#include "engine/assets/record_schema.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "world/time/game_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace greyfen {

void DigitalClock::Describe(engine::Schema<DigitalClock>& schema) {
    schema.Optional("CurrentHours", &DigitalClock::CurrentHours);
    schema.Optional("CurrentMinutes", &DigitalClock::CurrentMinutes);
    schema.Optional("CurrentSeconds", &DigitalClock::CurrentSeconds);
    schema.Optional("TimeText", &DigitalClock::TimeText);
    schema.Optional("nightFilter", &DigitalClock::nightFilter);
    schema.Optional("night", &DigitalClock::night);
}

// The hour holds a whole number, so 18:59 is still 18 and counts as day; 19 and 5 are night, 6 is
// day again.
bool DigitalClock::CheckIsNight() const { return CurrentHours < 6 || CurrentHours > 18; }

// The event goes out at each call, even when night follows night; the weather list does not grow,
// as an event already listed is not added twice.
void DigitalClock::SetNightFilter() {
    const bool isNight = CheckIsNight();
    if (engine::UiImage* filter = nightFilter.Get()) filter->SetEnabled(isNight);
    EnvironmentManager* weather = EnvironmentManager::Instance();
    if (isNight) {
        GlobalEvents::SendOnNightTime();
        if (weather) weather->AddWeatherEvent(night);
    } else {
        GlobalEvents::SendOnDayTime();
        // Found by value, so `night` must still equal what was added.
        if (weather) weather->RemoveWeatherEvent(night);
    }
}

void DigitalClock::SetNightTime() { SetHourAndJudge(19); }

void DigitalClock::SetDayTime() { SetHourAndJudge(12); }

void DigitalClock::SetHourAndJudge(float hours) {
    CurrentHours = hours;
    // The hour is stored first because both judgements read it. Minutes and seconds stay, so 14:37
    // becomes 19:37.
    SetNightFilter();
    if (GameTime* clock = GameTime::Instance()) clock->SetIsNight();
}

void DigitalClock::SetTime(int hours, int minutes, float seconds) {
    CurrentHours = static_cast<float>(hours);
    CurrentMinutes = static_cast<float>(minutes);
    CurrentSeconds = seconds;
    IsTimeSet = true;
}

void DigitalClock::SetTime(std::chrono::sys_seconds time) {
    // Flooring to the day leaves the time since midnight UTC: 90061 seconds give one day and
    // 01:01:01.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::hh_mm_ss clock{time - day};
    SetTime(static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
            static_cast<float>(clock.seconds().count()));
}

std::string DigitalClock::Format(float hours, float minutes, float seconds) {
    // The seconds run on to 60 before the next frame carries them: the last half second still reads 59.
    return fmt::format("{:02}:{:02}.{:02}", static_cast<int>(std::round(hours)), static_cast<int>(std::round(minutes)),
                       std::min(59, static_cast<int>(std::round(seconds))));
}

void DigitalClock::OnCreate() {
    // The tint starts as the authored hour has it; the news of day or night waits for the first date.
    if (engine::UiImage* filter = nightFilter.Get()) filter->SetEnabled(CheckIsNight());
}

void DigitalClock::Update() {
    // First the carries, then the advance: the seconds may hold 60 until the next frame.
    if (CurrentSeconds >= 60) {
        CurrentSeconds = 0;
        ++CurrentMinutes;
    }
    // Tested after the seconds, and the hours after this, so that one frame carries all the way:
    // 23:59 with the seconds at 60 becomes 00:00.
    if (CurrentMinutes >= 60) {
        CurrentMinutes = 0;
        ++CurrentHours;
    }
    if (CurrentHours >= 24) CurrentHours = 0;
    CurrentSeconds += engine::Engine::Current().GetTime().deltaTime;
    if (engine::UiText* text = TimeText.Get()) text->SetText(Format(CurrentHours, CurrentMinutes, CurrentSeconds));
}

}  // namespace greyfen
