#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <optional>
#include <string>

namespace engine {
class Container;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class Character;

/// An area that irradiates the character this client drives while it stands inside: the character's stat
/// handler doses `roentgenPerTick` every second, and a Geiger counter clicks when the character wore a detector
/// on entering and the Geiger sound is switched on. Where zones overlap, the strongest of those that the
/// character stands in doses, also after it left one of them.
class RadiationZone final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<RadiationZone>& schema);

    /// The settings key of the Geiger sound: 1 on, 0 (or absent) off.
    static constexpr const char* kSoundKey = "RadiationSound";

    /// Radiation added per tick.
    int roentgenPerTick = 1;
    /// The Geiger sound chosen when the zone starts; none for doses between the table's bands.
    std::optional<std::string> sound;
    bool isInZone = false;
    /// The character that entered last.
    engine::Ref<Character> character;

    /// The Geiger sound of a dose: weak 1..8, middle 10..28, strong 50..98, deadly from 100; none otherwise.
    static std::optional<std::string> SoundFor(int dose);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Geiger();
    /// Forgets the character and stops its dose; goes on with another zone that it still stands in.
    void Leave();
    static void ResumeElsewhere(Character& character, const RadiationZone* left);
    /// The highest dose of the zones that the character stands in, but for one; none when it stands in none.
    static std::optional<int> StrongestDose(const Character& character, const RadiationZone* except);

    engine::SettingsStore* settings_ = nullptr;
    engine::RoutineHandle geiger_;
};

}  // namespace greyfen
