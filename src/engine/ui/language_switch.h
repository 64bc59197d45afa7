#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>
#include <string_view>

namespace engine {

class Localization;
class SettingsStore;

/// The language switch of a language button: the button's object is named after a language of the localisation
/// table, and choosing it makes that language current and keeps its name in the settings.
class LanguageSwitch final : public Component {
public:
    static void Describe(Schema<LanguageSwitch>& schema) { schema.Action("Choose", &LanguageSwitch::Choose); }

    /// The setting that keeps the chosen language's name.
    static constexpr std::string_view kKey = "localization";

    /// Makes the language named by this object current and stores its name; a name without texts changes
    /// nothing.
    void Choose();

    /// The language of the run's start: the stored one, or else the device's (Russian, Spanish and Ukrainian
    /// devices get their own, any other English), which is then stored. Returns the language made current.
    static std::string ApplyAtStart(Localization& texts, SettingsStore& settings, std::string_view deviceLocale);
    /// The device's locale, such as "ru_RU.UTF-8", from the environment; empty when none is set.
    static std::string DeviceLocale();
    /// The table's language for a locale: Russian, Spanish or Ukrainian for those, English for any other.
    static std::string LanguageOfLocale(std::string_view locale);
    /// The language of the device's locale.
    static std::string DeviceLanguage() { return LanguageOfLocale(DeviceLocale()); }

protected:
    void Inject(Container& context) override;

private:
    Localization* texts_ = nullptr;
    SettingsStore* settings_ = nullptr;
};

}  // namespace engine
