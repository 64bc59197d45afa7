#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class SettingsStore;
class Slider;
}  // namespace engine

namespace greyfen {

/// The settings menu of the game scene: it keeps the three sliders' values when it closes, and its buttons start
/// the tutorial and reset the story.
class SettingMenu : public engine::Component {
public:
    static void Describe(engine::Schema<SettingMenu>& schema);

    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> joystickSlider;

    /// The path of the tutorial's template.
    std::string Tutorial;

    /// Closes the inventory, then makes a fresh tutorial from its template; one still open stays.
    void StartTutorial();
    /// Asks for confirmation, then forgets the progress of every main quest.
    void ResetMainQuest();
    /// Stores the music, sound and joystick sliders' values and saves the settings.
    void SaveSound();

protected:
    void Inject(engine::Container& container) override;
    void OnDisable() override;

private:
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
