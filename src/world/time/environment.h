#pragma once

#include "core/helpers/stored_switch.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Container;
class SceneObject;
class SettingsStore;
class Toggle;
template <class T>
class RecordSchema;
}  // namespace engine

namespace greyfen {

/// A kind of weather that can be current, such as the night.
struct WeatherEvent {
    std::string WeatherEventName = "Night";
    /// How far one sees in this weather, as a share of the normal; nothing applies it yet.
    float SeeRadiusCoeficient = 0.25f;

    bool operator==(const WeatherEvent&) const = default;
    static void Describe(engine::RecordSchema<WeatherEvent>& schema);
};

/// The weather of the scene: the events that are current, each listed once. One instance is live; a second
/// one removes itself.
class EnvironmentManager final : public engine::Component {
public:
    static void Describe(engine::Schema<EnvironmentManager>&) {}

    static EnvironmentManager* Instance() { return instance_.Get(); }

    std::vector<WeatherEvent> CurrentWeatherEvents;

    /// Lists the event unless it is listed already.
    void AddWeatherEvent(const WeatherEvent& event);
    /// Takes the event off the list when it is listed.
    void RemoveWeatherEvent(const WeatherEvent& event);
    /// The weather does not change how far one sees yet.
    void AffectSeeRadius() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<EnvironmentManager> instance_;
};

/// The drifting weather over the view: its children (motes of dust, drops of rain) slide by `drift` units a
/// second and come back in on the other side of a box of `extent` around the object.
class EnvironmentFX final : public engine::Component {
public:
    static void Describe(engine::Schema<EnvironmentFX>& schema);

    glm::vec2 drift{-40, -90};
    glm::vec2 extent{1920, 1080};

protected:
    void Update() override;
};

/// The settings toggle of the environment effects, stored device-wide as "IsMuted": 1 shows the effects, 0
/// (or absent) hides them.
class EnvironmentFXActivator final : public engine::Component {
public:
    static void Describe(engine::Schema<EnvironmentFXActivator>& schema);

    static constexpr const char* kKey = "IsMuted";

    /// The toggle; the one on the same object when not authored.
    engine::Ref<engine::Toggle> Toggle;
    /// The object that holds the effects.
    engine::Ref<engine::SceneObject> environmentFX;

    /// Shows or hides the effects and stores the choice at once.
    void SetFX(bool isOn);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    StoredSwitch stored_{kKey};
};

}  // namespace greyfen
