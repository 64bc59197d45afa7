/*
 * Marks the button of the language in use when the settings come up, and moves that mark when
 * another button is pressed. Start picks the language once; PressButton changes only markers and
 * plays the sound, so it relies on enableObjs listing the other buttons' markers.
 */
#include "ui/settings/on_language_button.h"

#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/language_switch.h"
#include "engine/ui/ui_image.h"

namespace greyfen {

void OnLanguageButton::Describe(engine::Schema<OnLanguageButton>& schema) {
    schema.Optional("audioname", &OnLanguageButton::audioname);
    schema.Optional("img", &OnLanguageButton::img);
    schema.Optional("enableObjs", &OnLanguageButton::enableObjs);
    schema.Action("PressButton", &OnLanguageButton::PressButton);
}

void OnLanguageButton::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
}

void OnLanguageButton::Start() {
    // A stored language wins over the device's; with no store or no such key the device language
    // decides.
    const std::string current = settings_ && settings_->HasKey(engine::LanguageSwitch::kKey)
                                    ? settings_->GetString(engine::LanguageSwitch::kKey)
                                    : engine::LanguageSwitch::DeviceLanguage();
    if (!img) return;
    // With "English" current, the button on the object named "English" gets its marker switched
    // off and the others keep theirs on, so object names must match the language names exactly.
    img->SetEnabled(Owner().Name() != current);
    img->Owner().SetActive(true);
}

void OnLanguageButton::PressButton() {
    if (img) img->SetEnabled(false);
    for (const auto& marker : enableObjs)
        if (marker) marker->SetEnabled(true);
    SoundManager::PlaySound(audioname);
}

}  // namespace greyfen
