#include "world/time/game_time.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "online/time/time_play_system.h"
#include "world/time/digital_clock.h"

namespace greyfen {

void GameTime::Describe(engine::Schema<GameTime>& schema) { schema.Optional("DigitalClock", &GameTime::DigitalClock); }

bool GameTime::HourIsNight() {
    const GameTime* clock = Instance();
    const ::greyfen::DigitalClock* hours = clock ? clock->DigitalClock.Get() : nullptr;
    return hours && hours->CheckIsNight();
}

bool GameTime::JudgedNight() {
    const GameTime* clock = Instance();
    return clock && clock->IsNight;
}

void GameTime::SetIsNight() {
    const ::greyfen::DigitalClock* hours = DigitalClock.Get();
    IsNight = hours && hours->CheckIsNight();
}

void GameTime::CheckTime(std::chrono::sys_seconds time) {
    DateTime = time;
    ::greyfen::DigitalClock* clock = DigitalClock.Get();
    if (clock) {
        clock->SetTime(time);
        clock->SetNightFilter();
    }
    SetIsNight();
}

void GameTime::OnCreate() {
    // Also the one that gives way listens until it is gone.
    TimePlaySystem::OnDateTimeHasBeenResponsed.Add(this, &GameTime::CheckTime);
    // A clock of a scene that is going (the game scene loaded anew) gives way to the new one.
    if (GameTime* live = instance_.Get();
        live && live != this && !live->Destroying() && !live->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

void GameTime::OnDestroy() {
    TimePlaySystem::OnDateTimeHasBeenResponsed.Remove(this, &GameTime::CheckTime);
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace greyfen
