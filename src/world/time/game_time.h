#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <chrono>

namespace greyfen {

class DigitalClock;

/// The game clock of the scene, which the NPC code asks whether it is night. One instance is live; a second
/// one removes itself. The HUD clock it names holds the hour, which starts at the clock's authored time of
/// day (noon) and runs on; day and night are judged only when the time is set or switched, so that `IsNight`
/// keeps the last judgement while the clock runs past 19:00 or 06:00.
class GameTime final : public engine::Component {
public:
    static void Describe(engine::Schema<GameTime>& schema);

    /// The live game clock, or nullptr.
    static GameTime* Instance() { return instance_.Get(); }
    /// Whether the live clock's hour is night (false without a clock): the test of bots' sight and the snork
    /// boss zone.
    static bool HourIsNight();
    /// Whether the last judgement of the live clock was night (false without a clock).
    static bool JudgedNight();

    /// The HUD clock.
    engine::Ref<::greyfen::DigitalClock> DigitalClock;
    /// Whether the clock's hour counted as night at the last judgement.
    bool IsNight = false;

    /// The last network date received; the epoch until the first arrives.
    static inline std::chrono::sys_seconds DateTime{};

    /// A network date: stored, set on the clock, and day and night judged by it.
    void CheckTime(std::chrono::sys_seconds time);
    /// IsNight := the clock's night test.
    void SetIsNight();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameTime> instance_;
};

}  // namespace greyfen
