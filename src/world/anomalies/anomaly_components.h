#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the anomalies, their attack zones and spawning, the artifact in the world and the detector's
/// capture game.
void RegisterAnomalyComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
