#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the main quests' components: the manager, the seven step kinds and the objects that report to them.
void RegisterMainQuestComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
