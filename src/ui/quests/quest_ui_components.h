#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the quest views: the dialogue window, the task list, the main-quest panel and the marker.
void RegisterQuestUiComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
