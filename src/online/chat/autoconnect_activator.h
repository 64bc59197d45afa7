#pragma once

#include "core/helpers/stored_switch.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string_view>

namespace engine {
class SettingsStore;
class Toggle;
}  // namespace engine

namespace greyfen {

/// The settings toggle that decides whether the chat starts by itself outside a room.
class AutoconnectActivator final : public engine::Component {
public:
    static void Describe(engine::Schema<AutoconnectActivator>&) {}

    static constexpr std::string_view kKey = "IsAutoconnect";
    /// Whether the chat starts by itself: the stored choice, off when none is stored.
    static bool Stored(const engine::SettingsStore* settings);

    engine::Ref<engine::Toggle> toggle;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool on);

    StoredSwitch stored_{"IsAutoconnect"};
};

}  // namespace greyfen
