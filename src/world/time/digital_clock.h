#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include "world/time/environment.h"

#include <chrono>
#include <string>

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

/// The clock of the HUD: it runs at real speed from the time it holds and shows it, tells whether its hour is
/// night, and turns the night filter on or off when it is asked to judge day and night.
class DigitalClock : public engine::Component {
public:
    static void Describe(engine::Schema<DigitalClock>& schema);

    /// The clock's time; hours and minutes hold whole numbers, seconds run on.
    float CurrentHours = 12;
    float CurrentMinutes = 0;
    float CurrentSeconds = 0;
    /// A time has been set.
    bool IsTimeSet = false;
    /// The text that shows the time.
    engine::Ref<engine::UiText> TimeText;
    /// The night tint: shown at night, hidden by day.
    engine::Ref<engine::UiImage> nightFilter;
    /// The weather event that is current at night.
    WeatherEvent night;

    /// Night runs from 19:00 to 05:59.
    bool CheckIsNight() const;
    /// Judges day and night by the hour: the filter, and the night or day event of the game.
    void SetNightFilter();
    /// The developer's switches: the clock goes to 19:00 or 12:00 and the game clock judges again.
    void SetNightTime();
    void SetDayTime();
    /// Sets the time of day; the seconds may carry a fraction.
    void SetTime(int hours, int minutes, float seconds);
    /// Sets the time of day of a date.
    void SetTime(std::chrono::sys_seconds time);

    /// The text of a time: "hh:mm.ss", each part rounded to a whole number.
    static std::string Format(float hours, float minutes, float seconds);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void SetHourAndJudge(float hours);
};

}  // namespace greyfen
