#pragma once

#include "core/helpers/stored_switch.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Container;
class SettingsStore;
class Slider;
class Toggle;
class UiText;
}  // namespace engine

namespace greyfen {

/// The HUD's Geiger read-out: the slider shows the player's accumulated radiation, the text the dose that the
/// player takes each tick (less 3 with the Liquidator perk), yellow with a plus when it rises, lime when it
/// falls. Refreshed on every physics step.
class GeigerIndicator final : public engine::Component {
public:
    static void Describe(engine::Schema<GeigerIndicator>& schema);

    engine::Ref<engine::Slider> roentgenSlider;
    engine::Ref<engine::UiText> roentgen;
    /// The rate last shown.
    float radiationPerTurn = 0;

    void IrradiationLevel();
    /// The shown text of a rate: "<color=yellow>+5</color>", "<color=lime>-3</color>" or "0"; one decimal at most.
    static std::string RateText(float rate);

protected:
    void FixedUpdate() override;
};

/// The settings toggle of the Geiger sound, stored device-wide as "RadiationSound" (1 on, 0 off, absent off).
class RadiationSoundActivator final : public engine::Component {
public:
    RadiationSoundActivator();
    static void Describe(engine::Schema<RadiationSoundActivator>& schema);

    /// The toggle; the one on the same object when not authored.
    engine::Ref<engine::Toggle> toggle;

    /// Stores the choice and saves the settings at once.
    void SetAutomaticConnection(bool isOn);
    /// Sets the toggle from the stored value and stores it back.
    void LoadData();
    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value != 0; }

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    StoredSwitch stored_;
};

}  // namespace greyfen
