#include "world/time/digital_clock.h"

#include "core/events/global_events.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "world/time/game_time.h"

#include <fmt/format.h>

#include <cmath>

namespace greyfen {

void DigitalClock::Describe(engine::Schema<DigitalClock>& schema) {
    schema.Optional("CurrentHours", &DigitalClock::CurrentHours);
    schema.Optional("CurrentMinutes", &DigitalClock::CurrentMinutes);
    schema.Optional("CurrentSeconds", &DigitalClock::CurrentSeconds);
    schema.Optional("TimeText", &DigitalClock::TimeText);
    schema.Optional("nightFilter", &DigitalClock::nightFilter);
}

bool DigitalClock::CheckIsNight() const { return CurrentHours < 6 || CurrentHours > 18; }

void DigitalClock::SetNightFilter() {
    const bool night = CheckIsNight();
    if (engine::UiImage* filter = nightFilter.Get()) filter->SetEnabled(night);
    if (night)
        GlobalEvents::SendOnNightTime();
    else
        GlobalEvents::SendOnDayTime();
}

void DigitalClock::SetNightTime() { SetHourAndJudge(19); }

void DigitalClock::SetDayTime() { SetHourAndJudge(12); }

void DigitalClock::SetHourAndJudge(float hours) {
    CurrentHours = hours;
    SetNightFilter();
    if (GameTime* clock = GameTime::Instance()) clock->SetIsNight();
}

void DigitalClock::SetTime(int hours, int minutes, float seconds) {
    CurrentHours = static_cast<float>(hours);
    CurrentMinutes = static_cast<float>(minutes);
    CurrentSeconds = seconds;
    IsTimeSet = true;
}

std::string DigitalClock::Format(float hours, float minutes, float seconds) {
    return fmt::format("{:02}:{:02}.{:02}", static_cast<int>(std::round(hours)), static_cast<int>(std::round(minutes)),
                       static_cast<int>(std::round(seconds)));
}

void DigitalClock::Update() {
    // First the carries, then the advance: the seconds may read 60 until the next frame.
    if (CurrentSeconds >= 60) {
        CurrentSeconds = 0;
        ++CurrentMinutes;
    }
    if (CurrentMinutes >= 60) {
        CurrentMinutes = 0;
        ++CurrentHours;
    }
    if (CurrentHours >= 24) CurrentHours = 0;
    CurrentSeconds += engine::Engine::Current().GetTime().deltaTime;
    if (engine::UiText* text = TimeText.Get()) text->SetText(Format(CurrentHours, CurrentMinutes, CurrentSeconds));
}

}  // namespace greyfen
