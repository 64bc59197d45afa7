#pragma once

#include "engine/scene/object.h"
#include "engine/ui/toggle.h"

namespace engine {
class Container;
class SettingsStore;
}  // namespace engine

namespace greyfen {

/// What the settings screen's on-off switches share: a flag kept device-wide under its key as 1 or 0 (off when
/// absent), shown on a toggle whose changes reach the switch's own effect.
class StoredSwitch {
public:
    explicit StoredSwitch(const char* key) : key_(key) {}

    const char* Key() const { return key_; }
    /// Takes the settings store of the container, when it has one.
    void Inject(engine::Container& container);
    /// The stored flag, off when absent or without a settings store.
    bool Load() const;
    /// Stores 1 or 0 and saves the settings at once; nothing without a settings store.
    void Store(bool on) const;
    /// The stored flag, shown on the toggle without telling its listeners.
    bool LoadInto(engine::Toggle* toggle) const;

    /// The toggle's changes call the receiver's effect, until Unlisten.
    template <class T>
    static void Listen(engine::Toggle* toggle, T* receiver, void (T::*changed)(bool)) {
        if (toggle) toggle->OnValueChanged.Add(receiver, changed);
    }
    template <class T>
    static void Unlisten(engine::Toggle* toggle, T* receiver, void (T::*changed)(bool)) {
        if (toggle) toggle->OnValueChanged.Remove(receiver, changed);
    }

private:
    const char* key_;
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
