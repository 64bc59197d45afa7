/*
 * Fetches the localisation table anew on each call and keeps no pointer to it. Without a table a
 * lookup gives the key back, Has gives false and a language change only logs a warning.
 */
#include "core/text/localize.h"

#include "engine/scene/engine.h"
#include "engine/services/localization.h"
#include "engine/services/log.h"

namespace greyfen {
namespace {

engine::Localization* Table() {
    // Tested before Current, so texts can also be asked for while no engine exists.
    if (!engine::Engine::Exists()) return nullptr;
    return engine::Engine::Current().ProjectContext().TryResolve<engine::Localization>();
}

}  // namespace

std::string L::Localize(std::string_view key) {
    if (const engine::Localization* table = Table()) return table->Localize(key);
    return std::string(key);
}

bool L::Has(std::string_view key) {
    const engine::Localization* table = Table();
    return table && table->HasKey(key);
}

void L::ChangeLanguage(std::string_view language) {
    if (engine::Localization* table = Table())
        table->SetLanguage(language);
    else
        engine::Log::Warning("[L] No localisation table to switch to {}", language);
}

}  // namespace greyfen
