#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the developer tools' component types (and the small scene helpers beside them).
void RegisterDeveloperComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
