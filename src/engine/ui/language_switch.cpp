/*
 * Keeps the current language and the name stored under kKey in step. ApplyAtStart settles on the
 * stored name, the device's language or the fallback, in that order; Choose later switches to the
 * name of the owning object. What they store is the name that Localization reports back.
 */
#include "engine/ui/language_switch.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/localization.h"
#include "engine/storage/settings_store.h"

#include <cstdlib>

namespace engine {

std::string LanguageSwitch::LanguageOfLocale(std::string_view locale) {
    // "ru_RU.UTF-8" is cut to "ru"; without a separator the whole string is the code, and an empty
    // one ends at the fallback.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    if (code == "ru") return "Russian";
    if (code == "es") return "Spanish";
    if (code == "uk") return "Ukrainian";
    return std::string(Localization::kFallbackLanguage);
}

void LanguageSwitch::Inject(Container& context) {
    texts_ = context.TryResolve<Localization>();
    settings_ = context.TryResolve<SettingsStore>();
}

void LanguageSwitch::Choose() {
    if (!texts_ || !texts_->SetLanguage(Owner().Name())) return;
    if (!settings_) return;
    settings_->SetString(kKey, texts_->Language());
    settings_->Save();
}

std::string LanguageSwitch::ApplyAtStart(Localization& texts, SettingsStore& settings, std::string_view deviceLocale) {
    // A stored name that the table refuses counts as missing and is overwritten below.
    if (settings.HasKey(kKey) && texts.SetLanguage(settings.GetString(kKey))) return texts.Language();
    if (!texts.SetLanguage(LanguageOfLocale(deviceLocale))) texts.SetLanguage(Localization::kFallbackLanguage);
    settings.SetString(kKey, texts.Language());
    settings.Save();
    return texts.Language();
}

std::string LanguageSwitch::DeviceLocale() {
    // The order in which the C library itself reads them for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace engine
