/*
 * Shows the player's radiation on the HUD and ties a settings toggle to a stored switch. The
 * read-out pulls its values from the player's stats on each physics step, so nothing has to notify
 * it. The toggle listens for changes only while its component is enabled, and loads the stored
 * value each time that it is enabled. The two classes share no state, but the switch uses the key
 * that radiation zones read before they click.
 */
#include "world/zones/geiger.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "model/stats/modifiable_stat.h"
#include "player/perks/perk_controller.h"
#include "player/stats/player_stats.h"
#include "world/zones/radiation_zone.h"

#include <fmt/format.h>

#include <cmath>

namespace greyfen {

void GeigerIndicator::Describe(engine::Schema<GeigerIndicator>& schema) {
    schema.Optional("roentgenSlider", &GeigerIndicator::roentgenSlider);
    schema.Optional("roentgen", &GeigerIndicator::roentgen);
}

std::string GeigerIndicator::RateText(float rate) {
    // One decimal at most, halves away from zero, no trailing zero.
    const double tenths = std::round(static_cast<double>(rate) * 10) / 10;
    // A rate of 2.25 has become 22.5, then 23, then 2.3 by now; a rate of 5 prints as 5.0 and
    // loses its ending below.
    std::string number = fmt::format("{:.1f}", tenths);
    if (number.ends_with(".0")) number.resize(number.size() - 2);
    // A small negative rate such as -0.04 rounds to minus zero, which would otherwise show its
    // sign.
    if (number == "-0") number = "0";
    if (rate > 0) return "<color=yellow>+" + number + "</color>";
    if (rate < 0) return "<color=lime>" + number + "</color>";
    return "0";
}

void GeigerIndicator::FixedUpdate() { IrradiationLevel(); }

void GeigerIndicator::IrradiationLevel() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    if (engine::Slider* slider = roentgenSlider.Get(); slider && stats->RadiationLevel())
        slider->SetValueWithoutNotify(stats->RadiationLevel()->Value());
    float rate = stats->roentgenPerTick ? stats->roentgenPerTick->Value() : 0;
    // The perk can turn a dose into a fall: 2 per tick becomes -1 and shows in lime.
    if (const PerkController* perks = PerkController::Instance(); perks && perks->HasLiquidatorPerk) rate -= 3;
    radiationPerTurn = rate;
    if (engine::UiText* text = roentgen.Get()) text->SetText(RateText(rate));
}

RadiationSoundActivator::RadiationSoundActivator() : stored_(RadiationZone::kSoundKey) {}

void RadiationSoundActivator::Describe(engine::Schema<RadiationSoundActivator>& schema) {
    schema.Optional("toggle", &RadiationSoundActivator::toggle);
}

void RadiationSoundActivator::Inject(engine::Container& container) { stored_.Inject(container); }

void RadiationSoundActivator::OnCreate() {
    if (!toggle) toggle = Owner().GetComponent<engine::Toggle>();
}

void RadiationSoundActivator::OnEnable() {
    StoredSwitch::Listen(toggle.Get(), this, &RadiationSoundActivator::SetAutomaticConnection);
    LoadData();
}

void RadiationSoundActivator::OnDisable() {
    // Takes the same toggle, listener and method as the call in OnEnable, so that the two pair up.
    StoredSwitch::Unlisten(toggle.Get(), this, &RadiationSoundActivator::SetAutomaticConnection);
}

void RadiationSoundActivator::SetAutomaticConnection(bool isOn) { stored_.Store(isOn); }

void RadiationSoundActivator::LoadData() { SetAutomaticConnection(stored_.LoadInto(toggle.Get())); }

}  // namespace greyfen
