/*
 * Keeps one on-off flag as a number in the settings store that Inject looks up; until a store is
 * found, Load answers off and Store does nothing.
 */
#include "core/helpers/stored_switch.h"

#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"

namespace greyfen {

void StoredSwitch::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

// Any non-zero number counts as on, so a stored 2 loads as true.
bool StoredSwitch::Load() const { return settings_ && settings_->GetInt(key_, 0) != 0; }

void StoredSwitch::Store(bool on) const {
    if (!settings_) return;
    settings_->SetInt(key_, on ? 1 : 0);
    settings_->Save();
}

bool StoredSwitch::LoadInto(engine::Toggle* toggle) const {
    const bool on = Load();
    if (toggle) toggle->SetIsOnWithoutNotify(on);
    return on;
}

}  // namespace greyfen
