#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// The need routines, the timed effects and the perk flags they read.
void RegisterNeedsComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
