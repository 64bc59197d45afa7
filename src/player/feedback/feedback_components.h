#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the character's overhead feedback and the damage flash.
void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
