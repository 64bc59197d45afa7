/*
 * Compares a key name, which must already be in normal form, with each authored key after
 * normalising that.
 */
#include "engine/ui/key_binding.h"

#include "engine/input/input_system.h"

namespace engine {

bool KeyBinding::Binds(const std::string& normalKeyName) const {
    for (const std::string& key : keys_)
        if (InputSystem::NormalKeyName(key) == normalKeyName) return true;
    return false;
}

}  // namespace engine
