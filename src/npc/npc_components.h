#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the NPC units, their bodies, stat blocks, equipment, attacks, state machines and spawning.
void RegisterNpcComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
