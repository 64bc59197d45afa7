/*
 * Keeps the list of current weather, moves the drifting motes and ties their visibility to a
 * stored settings toggle. `DigitalClock` adds and removes its night event through the live
 * `EnvironmentManager`. The effects are separate from that list: `EnvironmentFX` wraps its
 * children round a box each frame, and `EnvironmentFXActivator` switches an effects object on or
 * off as the toggle says.
 */
#include "world/time/environment.h"

#include "engine/assets/record_schema.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace greyfen {

void WeatherEvent::Describe(engine::RecordSchema<WeatherEvent>& schema) {
    schema.Optional("WeatherEventName", &WeatherEvent::WeatherEventName);
    schema.Optional("SeeRadiusCoeficient", &WeatherEvent::SeeRadiusCoeficient);
}

void EnvironmentManager::OnCreate() {
    // An instance that is being destroyed, or whose scene is unloading, does not count as live, so
    // the manager of a newly loaded scene can take over before the old one is gone.
    if (EnvironmentManager* live = instance_.Get();
        live && live != this && !live->Destroying() && !live->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

void EnvironmentManager::OnDestroy() {
    // A manager that gave way, or was already replaced, must not clear the reference to the live
    // one.
    if (instance_.Get() == this) instance_.Reset();
}

void EnvironmentManager::AddWeatherEvent(const WeatherEvent& event) {
    // Equality covers the name and the coefficient, so two events of one name with different
    // coefficients are both listed.
    if (std::ranges::find(CurrentWeatherEvents, event) == CurrentWeatherEvents.end())
        CurrentWeatherEvents.push_back(event);
}

void EnvironmentManager::RemoveWeatherEvent(const WeatherEvent& event) {
    if (const auto found = std::ranges::find(CurrentWeatherEvents, event); found != CurrentWeatherEvents.end())
        CurrentWeatherEvents.erase(found);
}

void EnvironmentFX::Describe(engine::Schema<EnvironmentFX>& schema) {
    schema.Optional("drift", &EnvironmentFX::drift);
    schema.Optional("extent", &EnvironmentFX::extent);
}

void EnvironmentFX::Update() {
    const float step = static_cast<float>(engine::Engine::Current().GetTime().deltaTime);
    const glm::vec2 half = extent * 0.5f;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::SceneObject& mote = Owner().Child(i);
        engine::UiRect* rect = mote.GetComponent<engine::UiRect>();
        // A UI mote is moved by its rect, any other by its local position; the write below must
        // take the same branch as this read.
        glm::vec2 at = (rect ? rect->Position() : mote.LocalPosition()) + drift * step;
        // Out on one side, in again on the other.
        for (int axis = 0; axis < 2; ++axis) {
            // An axis without extent drifts on unwrapped; `fmod` by zero would give NaN.
            if (half[axis] <= 0) continue;
            const float span = half[axis] * 2;
            // Shifted so that the box starts at 0, wrapped, then shifted back. With a width of
            // 1920, x = -970 becomes -10; `fmod` keeps the sign, so 1920 is added, and 1910 - 960
            // puts the mote at 950.
            at[axis] = std::fmod(at[axis] + half[axis], span);
            if (at[axis] < 0) at[axis] += span;
            at[axis] -= half[axis];
        }
        if (rect)
            rect->SetPosition(at);
        else
            mote.SetLocalPosition(at);
    }
}

void EnvironmentFXActivator::Describe(engine::Schema<EnvironmentFXActivator>& schema) {
    schema.Optional("Toggle", &EnvironmentFXActivator::Toggle);
    schema.Optional("environmentFX", &EnvironmentFXActivator::environmentFX);
}

void EnvironmentFXActivator::Inject(engine::Container& container) { stored_.Inject(container); }

void EnvironmentFXActivator::OnCreate() {
    if (!Toggle) Toggle = Owner().GetComponent<engine::Toggle>();
}

void EnvironmentFXActivator::OnEnable() {
    // A toggle of the settings shows and hides the effects of the scene it stands in.
    if (!environmentFX)
        if (EnvironmentFX* effects = engine::Engine::Current().Scenes().FindComponent<EnvironmentFX>(true))
            environmentFX = &effects->Owner();
    StoredSwitch::Listen(Toggle.Get(), this, &EnvironmentFXActivator::SetFX);
    // Applies the stored choice at once, without waiting for a click; `SetFX` also writes the same
    // value back.
    SetFX(stored_.LoadInto(Toggle.Get()));
}

void EnvironmentFXActivator::OnDisable() { StoredSwitch::Unlisten(Toggle.Get(), this, &EnvironmentFXActivator::SetFX); }

void EnvironmentFXActivator::SetFX(bool isOn) {
    // The choice is stored even when no effects object was found.
    if (engine::SceneObject* effects = environmentFX.Get()) effects->SetActive(isOn);
    stored_.Store(isOn);
}

}  // namespace greyfen
