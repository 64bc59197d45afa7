// The settings of the game scene: what the stored settings give at the start, what the settings menu keeps when
// it closes, the joystick's size, the frame counter, the languages and the rate prompt.
#include "ui/settings/settings.h"

#include "core/popups/messenger.h"
#include "core/popups/popup_fixture.h"
#include "engine/assets/instantiate.h"
#include "engine/services/web_page.h"
#include "engine/ui/language_switch.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "support/save_folder.h"
#include "ui/periphery/periphery.h"
#include "ui/settings/frame_counter.h"
#include "ui/settings/joystick_scaler.h"
#include "ui/settings/on_language_button.h"
#include "ui/settings/setting_menu.h"
#include "world/shadows/shadow_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

// Drives the settings components in a small scene against a settings store that lives in a save
// folder. A test writes keys into the store, builds an object with its references set, activates
// it, and lets frames or seconds pass. It then reads the component and the store side by side.
// Keys have to be stored before activation, because the components read them as they start. Where
// saving matters, a second store opened on the same folder shows that the value reached the disk
// and not just memory.
class SettingsTest : public testing_support::SaveFolder, public testing_support::ShippedContentTest {
protected:
    SettingsTest() { engine_.ProjectContext().Bind(settings); }
    // The opener is set through a free function and outlives a test, while the rate prompt's
    // opener refers to a vector local to its test body. Clearing it here drops that reference
    // before another test can call it.
    ~SettingsTest() override { engine::SetWebPageOpener({}); }

    // The value goes in without a change notification, so it is a starting position and not a
    // player's move. Tests that expect a component to set the slider start it elsewhere, such as
    // at 0.2, so an untouched slider fails them.
    engine::Slider& MakeSlider(const std::string& name, float value) {
        auto& slider = scene_->CreateObject(name).AddComponent<engine::Slider>();
        slider.SetValueWithoutNotify(value);
        return slider;
    }
    ShadowController& MakeShadowController() {
        engine::SceneObject& object = scene_->CreateObject("Shadows");
        // Inactive until the prefab path is set, so that activation finds it in place.
        object.SetActive(false);
        auto& made = object.AddComponent<ShadowController>();
        made.ShadowPrefab = "templates/world/visuals/shadow.json";
        object.SetActive(true);
        return made;
    }
    /// A settings component over fresh sliders and an effects object, started.
    Settings& MakeSettings() {
        engine::SceneObject& object = scene_->CreateObject("Settings");
        object.SetActive(false);
        auto& made = object.AddComponent<Settings>();
        made.musicSlider = &MakeSlider("Music", 0.2f);
        made.soundSlider = &MakeSlider("Sound", 0.2f);
        effects = &scene_->CreateObject("Effects");
        made.environmentFX = effects;
        object.SetActive(true);
        Frame();
        return made;
    }

    // Null until MakeSettings runs, so a test must call that before reading it. The scene holds
    // the object; this only points to it.
    engine::SceneObject* effects = nullptr;
};

TEST_F(SettingsTest, OnAFreshDeviceTheSlidersStandAtOneTheEffectsHideAndTheShadowsComeOn) {
    ShadowController& shadows = MakeShadowController();
    // Turned off first, so that finding the shadows on later can only be the work of the settings
    // component.
    shadows.ToggleShadows(false);
    Settings& made = MakeSettings();
    EXPECT_FLOAT_EQ(made.musicSlider->Value(), 1);
    EXPECT_FLOAT_EQ(made.soundSlider->Value(), 1);
    EXPECT_FALSE(effects->ActiveSelf());
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings.GetInt("IsMuted", -1), 0);
    // Chosen at once, so that a settings window opened within the delay finds the shadows on too.
    EXPECT_TRUE(shadows.AreShadowsEnabled);
    EXPECT_EQ(settings.GetInt("IsShadowOn", -1), 1);
    // Runs past the two-second delay, to show that the delayed step does not undo the early
    // choice.
    Advance(2.1);
    EXPECT_TRUE(shadows.AreShadowsEnabled);
}

TEST_F(SettingsTest, StoredChoicesHoldFromTheStartAndTheShadowsTwoSecondsIn) {
    settings.SetFloat("musicVolume", 0.3f);
    settings.SetFloat("soundVolume", 0.7f);
    settings.SetInt("IsMuted", 1);
    settings.SetInt("IsShadowOn", 0);
    ShadowController& shadows = MakeShadowController();
    Settings& made = MakeSettings();
    EXPECT_FLOAT_EQ(made.musicSlider->Value(), 0.3f);
    EXPECT_FLOAT_EQ(made.soundSlider->Value(), 0.7f);
    // The effects object is shown at IsMuted 1 and hidden at 0, as the fresh-device test has it.
    EXPECT_TRUE(effects->ActiveSelf());
    shadows.ToggleShadows(true);  // as by something else in the meantime
    Advance(1.5);
    EXPECT_TRUE(shadows.AreShadowsEnabled) << "the shadow setting waits two seconds";
    // 1.5 and 0.7 make 2.2 seconds, so the two checks fall on either side of the delay.
    Advance(0.7);
    EXPECT_FALSE(shadows.AreShadowsEnabled);
    EXPECT_EQ(settings.GetInt("IsShadowOn", -1), 0);
}

TEST_F(SettingsTest, WithoutAShadowControllerTheShadowSettingIsNeitherAppliedNorStored) {
    MakeSettings();
    // Waits out the delay, so that the missing key is not merely one that has yet to be written.
    Advance(2.1);
    EXPECT_FALSE(settings.HasKey("IsShadowOn"));
}

TEST_F(SettingsTest, ClosingTheMenuStoresAllThreeSlidersEvenUnmoved) {
    engine::SceneObject& object = scene_->CreateObject("Menu");
    auto& menu = object.AddComponent<SettingMenu>();
    menu.musicSlider = &MakeSlider("Music", 0.25f);
    menu.soundSlider = &MakeSlider("Sound", 1);
    menu.joystickSlider = &MakeSlider("Stick", 0);
    Frame();
    // Deactivating the object is what closes the menu and triggers the storing; no slider has been
    // moved by then.
    object.SetActive(false);
    EXPECT_FLOAT_EQ(settings.GetFloat("musicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(settings.GetFloat("soundVolume", -1), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat("joystickScale", -1), 0);
    engine::SettingsStore reread(folder);
    EXPECT_FLOAT_EQ(reread.GetFloat("musicVolume", -1), 0.25f) << "saved, not only set";
}

TEST_F(SettingsTest, TheJoystickGrowsByHalfTheSliderAndTakesTheStoredSizeAtTheStart) {
    for (const auto& [value, scale] : std::vector<std::pair<float, float>>{{0, 1}, {0.5f, 1.25f}, {1, 1.5f}})
        EXPECT_FLOAT_EQ(JoystickScaler::ScaleFor(value), scale) << value;

    // The references go in while the object is inactive, and the callers check right after it
    // returns with no frame between, so the scaler has to do its start-up work on activation.
    const auto makeScaler = [this](engine::SceneObject& stick, engine::Slider& slider) -> JoystickScaler& {
        engine::SceneObject& object = scene_->CreateObject("Scaler");
        object.SetActive(false);
        auto& scaler = object.AddComponent<JoystickScaler>();
        scaler.joystick = &stick;
        scaler.slider = &slider;
        object.SetActive(true);
        return scaler;
    };
    engine::SceneObject& stick = scene_->CreateObject("Joystick");
    engine::Slider& slider = MakeSlider("StickSize", 0.2f);
    makeScaler(stick, slider);
    EXPECT_FLOAT_EQ(slider.Value(), 1) << "nothing stored: the slider stands at one";
    // ScaleFor(1) would give 1.5, so placing the slider at one for an empty store must not resize
    // the joystick.
    EXPECT_FLOAT_EQ(stick.LocalScale().x, 1) << "and the joystick keeps its size";
    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(stick.LocalScale().x, 1.25f) << "the slider's moves reach the joystick";
    EXPECT_FLOAT_EQ(stick.LocalScale().y, 1.25f);

    settings.SetFloat("joystickScale", 0.8f);
    engine::SceneObject& again = scene_->CreateObject("Joystick2");
    engine::Slider& other = MakeSlider("StickSize2", 0);
    makeScaler(again, other);
    EXPECT_FLOAT_EQ(other.Value(), 0.8f);
    // 1 + 0.8 / 2 = 1.4.
    EXPECT_FLOAT_EQ(again.LocalScale().x, 1.4f);
}

TEST_F(SettingsTest, TheFrameCounterShowsWithItsSettingAndReadsWholeFramesASecond) {
    EXPECT_EQ(FrameController::Text(1.0f / 60), "60 fps");
    // 29.6 frames a second rounds to 30; cutting off the fraction would give 29.
    EXPECT_EQ(FrameController::Text(1.0f / 29.6f), "30 fps");
    // A frame time of zero must give a reading and not a division by zero.
    EXPECT_EQ(FrameController::Text(0), "0 fps");

    engine::SceneObject& counterObject = scene_->CreateObject("FrameCounter");
    counterObject.SetActive(false);
    auto& text = counterObject.AddComponent<engine::UiText>();
    engine::SceneObject& controllerObject = scene_->CreateObject("Frames");
    controllerObject.SetActive(false);
    controllerObject.AddComponent<FrameController>().fpsText = &text;
    controllerObject.SetActive(true);
    Frame();
    EXPECT_FALSE(counterObject.ActiveSelf()) << "hidden while the setting is absent";

    engine::SceneObject& toggleObject = scene_->CreateObject("FpsToggle");
    toggleObject.SetActive(false);
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    toggleObject.AddComponent<FPSActivator>();
    toggleObject.SetActive(true);
    toggle.SetIsOn(true);
    EXPECT_TRUE(counterObject.ActiveSelf()) << "the counter of the scene, without an authored one";
    EXPECT_EQ(engine::SettingsStore(folder).GetInt("IsFPSOn", -1), 1);
    // At a sixtieth of a second each, 120 frames are two seconds, enough for the text to be
    // refreshed.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(text.Text(), "60 fps");
    toggle.SetIsOn(false);
    EXPECT_FALSE(counterObject.ActiveSelf());
    EXPECT_EQ(settings.GetInt("IsFPSOn", -1), 0);
}

TEST_F(SettingsTest, TheStartLanguageIsTheStoredOneElseTheDevicesWhichIsThenStored) {
    struct Case {
        const char* stored;
        const char* locale;
        const char* language;
    };
    // The device's language counts whatever its region or encoding, so es_AR.UTF-8 gives Spanish.
    // Locales without a matching language, the empty one and C give English. A stored name that is
    // not a known language is passed over: Klingon with ru_RU gives Russian, which then replaces
    // it in the store.
    const Case cases[] = {
        {nullptr, "uk_UA.UTF-8", "Ukrainian"}, {nullptr, "ru_RU", "Russian"},   {nullptr, "es_AR.UTF-8", "Spanish"},
        {nullptr, "de_DE.UTF-8", "English"},   {nullptr, "", "English"},        {nullptr, "C", "English"},
        {"Spanish", "ru_RU", "Spanish"},       {"Klingon", "ru_RU", "Russian"},
    };
    for (const Case& c : cases) {
        // Each case stores its result, which would win over the next case's locale if it stayed.
        settings.DeleteAll();
        if (c.stored) settings.SetString(engine::LanguageSwitch::kKey, c.stored);
        settings.Save();
        EXPECT_EQ(engine::LanguageSwitch::ApplyAtStart(*texts_, settings, c.locale), c.language) << c.locale;
        EXPECT_EQ(texts_->Language(), c.language);
        EXPECT_EQ(engine::SettingsStore(folder).GetString(engine::LanguageSwitch::kKey), c.language) << c.locale;
    }
    texts_->SetLanguage("English");
}

TEST_F(SettingsTest, ALanguageButtonSwitchesTheTextsStoresTheChoiceAndMovesTheMarkers) {
    settings.SetString(engine::LanguageSwitch::kKey, "English");
    engine::SceneObject& row = engine::Instantiate("templates/settings/languages.json", *scene_);
    Frame();
    // The marker covers the languages that are not in use, so the current one is the one whose
    // marker is disabled. The path must exist in the template, since the result is used without a
    // check.
    const auto covered = [&row](const char* language) {
        return row.Find(std::string(language) + "/Marker")->GetComponent<engine::UiImage>()->Enabled();
    };
    EXPECT_FALSE(covered("English"));
    EXPECT_TRUE(covered("Russian"));
    EXPECT_TRUE(covered("Ukrainian"));

    Click(row, "Ukrainian");
    EXPECT_EQ(texts_->Language(), "Ukrainian");
    EXPECT_EQ(engine::SettingsStore(folder).GetString(engine::LanguageSwitch::kKey), "Ukrainian");
    EXPECT_FALSE(covered("Ukrainian"));
    EXPECT_TRUE(covered("English"));
    EXPECT_TRUE(covered("Spanish"));
    EXPECT_NE(texts_->Localize("Hud.Settings.Music"), "Music");
    texts_->SetLanguage("English");
}

TEST_F(SettingsTest, TheRatePromptLightsTheChosenStarsAndOnlyFourOrFiveOpenTheStorePage) {
    std::vector<std::string> opened;
    engine::SetWebPageOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    Periphery::StorePage = "https://store.example/greyfen";
    auto& periphery = scene_->CreateObject("Periphery").AddComponent<Periphery>();
    engine::SceneObject& panel = scene_->CreateObject("Rate");
    periphery.ratePanel = &panel;
    for (int i = 0; i < 5; ++i) periphery.rateStars.emplace_back(&scene_->CreateObject("Star" + std::to_string(i)));
    const auto lit = [&periphery] {
        int count = 0;
        for (const auto& star : periphery.rateStars) count += star->ActiveSelf() ? 1 : 0;
        return count;
    };
    // The order matters: 5 then 2 shows that stars go out again, -1 lights none, and the closing 3
    // is the rating that RateApp acts on below.
    for (const int stars : {0, 5, 2, -1, 3}) {
        periphery.Rate(stars);
        EXPECT_EQ(lit(), std::max(stars, 0)) << stars;
    }
    // Index 3 is the fourth star, which must be dark at three; the count alone would not tell
    // which stars are lit.
    EXPECT_FALSE(periphery.rateStars[3]->ActiveSelf());

    periphery.RateApp();
    EXPECT_TRUE(opened.empty()) << "three stars only thank the player";
    EXPECT_FALSE(panel.ActiveSelf());

    // The first RateApp hid the panel, so it is shown again to make the second hiding visible.
    panel.SetActive(true);
    periphery.Rate(4);
    periphery.RateApp();
    // Comparing the whole list also proves that the page was opened just once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/greyfen"});
    EXPECT_FALSE(panel.ActiveSelf());
    // StorePage is static and would carry over into later tests.
    Periphery::StorePage.clear();
}

}  // namespace
}  // namespace greyfen
