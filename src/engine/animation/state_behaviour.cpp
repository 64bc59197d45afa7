/*
 * Looks a name up in the registry's table of factories and runs the one found, making a new
 * instance each time.
 */
#include "engine/animation/state_behaviour.h"

namespace engine {

StateBehaviourRegistry& StateBehaviourRegistry::Shared() {
    static StateBehaviourRegistry registry;
    return registry;
}

std::shared_ptr<const StateBehaviour> StateBehaviourRegistry::Create(std::string_view name) const {
    auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : found->second();
}

}  // namespace engine
