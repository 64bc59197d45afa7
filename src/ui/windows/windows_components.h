#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the parts of the in-game windows: tabs, button groups, the summary and the statistics.
void RegisterWindowsComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
