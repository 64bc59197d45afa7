#pragma once

namespace engine {
class ComponentRegistry;
}

namespace greyfen {

/// Registers the board and faction quests, their slots, their controller and the quest givers.
void RegisterSideQuestComponents(engine::ComponentRegistry& registry);

}  // namespace greyfen
