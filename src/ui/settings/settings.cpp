/*
 * Brings stored choices back into the scene at its start and gives the setters that change effects
 * and shadows later. Start fills the sliders and applies the effects at once, while the shadows go
 * through a routine that waits first. SetFX and SetShadow both apply and store, so loading a value
 * and passing it on writes the same value back.
 */
#include "ui/settings/settings.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "online/chat/autoconnect_activator.h"
#include "world/locations/current_location_manager.h"
#include "world/shadows/shadow_controller.h"
#include "world/time/environment.h"

namespace greyfen {

void Settings::Describe(engine::Schema<Settings>& schema) {
    schema.Optional("musicSlider", &Settings::musicSlider);
    schema.Optional("soundSlider", &Settings::soundSlider);
    schema.Optional("joystickSlider", &Settings::joystickSlider);
    schema.Optional("environmentFxActivator", &Settings::environmentFxActivator);
    schema.Optional("environmentFX", &Settings::environmentFX);
    schema.Optional("shadowActivator", &Settings::shadowActivator);
    schema.Optional("chatManager", &Settings::chatManager);
}

void Settings::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
    effects_.Inject(container);
    shadows_.Inject(container);
}

void Settings::Start() {
    // A missing store and a missing key both give 1.
    const auto stored = [this](const char* key) { return settings_ ? settings_->GetFloat(key, 1) : 1.0f; };
    // The value is set without notifying, so that filling in the slider does not count as the
    // player moving it.
    if (musicSlider) musicSlider->SetValueWithoutNotify(stored("musicVolume"));
    if (soundSlider) soundSlider->SetValueWithoutNotify(stored("soundVolume"));

    const bool effects = effects_.Load();
    if (environmentFxActivator && environmentFxActivator->Toggle)
        environmentFxActivator->Toggle->SetIsOnWithoutNotify(effects);
    SetFX(effects);

    // Shadows are on unless the player switched them off: when nothing is stored yet the choice is made now,
    // so that a settings window opened within the delay finds it too.
    if (settings_ && !settings_->HasKey(shadows_.Key())) SetShadow(true);
    StartRoutine(ApplyShadows());
    ApplyAutoconnect();
}

void Settings::ApplyAutoconnect() {
    engine::SceneObject* chat = chatManager.Get();
    const engine::RoomService* rooms = engine::RoomService::Find();
    // Inside a room the chat object is left exactly as it is; a missing room service counts as not
    // being in a room.
    if (!chat || (rooms && rooms->InRoom())) return;
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    // The bar is recognised by its namekey. Without a location manager or a current location this
    // check is passed over and the stored choice applies.
    if (locations && locations->CurrentLocation && locations->CurrentLocation->namekey == "BarScene") return;
    chat->SetActive(AutoconnectActivator::Stored(settings_));
}

engine::Routine Settings::ApplyShadows() {
    co_await engine::Milliseconds(kShadowDelayMs);
    // The key can still be missing here: SetShadow stores nothing without a shadow controller, so
    // a first try in Start may have left no trace. It is made again after the delay.
    if (!settings_ || !settings_->HasKey(shadows_.Key())) {
        SetShadow(true);
        co_return;
    }
    const bool on = shadows_.Load();
    if (shadowActivator && shadowActivator->toggle) shadowActivator->toggle->SetIsOnWithoutNotify(on);
    SetShadow(on);
}

void Settings::SetFX(bool isOn) {
    if (engine::SceneObject* effects = environmentFX.Get()) effects->SetActive(isOn);
    effects_.Store(isOn);
}

void Settings::SetShadow(bool isOn) {
    ShadowController* controller = ShadowController::Instance();
    // Returning before Store keeps the stored choice in step with what the scene really shows.
    if (!controller) return;
    controller->ToggleShadows(isOn);
    shadows_.Store(isOn);
}

}  // namespace greyfen
