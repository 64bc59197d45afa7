/*
 * Ties a settings toggle to a stored on/off choice while the component is enabled, and lets other
 * code read that choice without the toggle.
 */
#include "online/chat/autoconnect_activator.h"

#include "engine/scene/scene_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/toggle.h"

namespace greyfen {

bool AutoconnectActivator::Stored(const engine::SettingsStore* settings) {
    // Missing settings count as off, and any stored number but 0 as on.
    return settings && settings->GetInt(kKey, 0) != 0;
}

void AutoconnectActivator::Inject(engine::Container& container) { stored_.Inject(container); }

void AutoconnectActivator::OnCreate() { toggle = Owner().GetComponent<engine::Toggle>(); }

void AutoconnectActivator::OnEnable() {
    StoredSwitch::Listen(toggle.Get(), this, &AutoconnectActivator::Changed);
    // The value loaded into the toggle is stored straight back.
    stored_.Store(stored_.LoadInto(toggle.Get()));
}

void AutoconnectActivator::OnDisable() { StoredSwitch::Unlisten(toggle.Get(), this, &AutoconnectActivator::Changed); }

void AutoconnectActivator::Changed(bool on) { stored_.Store(on); }

}  // namespace greyfen
