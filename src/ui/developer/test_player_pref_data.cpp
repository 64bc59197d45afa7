/*
 * Keeps the settings store found at injection, which may be null, and empties it on start if the
 * developer switch is on.
 */
#include "ui/developer/test_player_pref_data.h"

#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "ui/developer/developer_mode.h"

namespace greyfen {

void TestPlayerPrefData::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
}

void TestPlayerPrefData::Start() {
    if (DeveloperMode::IsOn() && settings_) settings_->DeleteAll();
}

}  // namespace greyfen
