#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {

/// Lets keys press the control on its object as a finger would: down when the key goes down, up and click
/// when it comes up. Only while the control is shown and no text field has the focus; when several shown
/// controls share a key, only the topmost is pressed (so Escape closes the top window).
class KeyBinding final : public Component {
public:
    static void Describe(Schema<KeyBinding>& schema) { schema.Required("keys", &KeyBinding::keys_); }

    const std::vector<std::string>& Keys() const { return keys_; }
    void SetKeys(std::vector<std::string> keys) { keys_ = std::move(keys); }
    bool Binds(const std::string& normalKeyName) const;

private:
    std::vector<std::string> keys_;
};

}  // namespace engine
