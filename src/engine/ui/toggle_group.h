#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {

class Toggle;

/// Keeps at most one of its shown toggles on; with `allowSwitchOff` false, also at least one once any is on.
class ToggleGroup final : public Component {
public:
    static void Describe(Schema<ToggleGroup>& schema) {
        schema.Optional("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
    }

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    /// The toggle that is on, or nullptr.
    Toggle* Active() const;

    // Kept by the toggles themselves.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// A member turned on: the others turn off.
    void TurnedOn(Toggle& toggle);

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
