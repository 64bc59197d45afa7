#pragma once

#include "engine/scene/object.h"
#include "quests/main_quests/steps/quest_step.h"

#include <string>

namespace greyfen {

class QuestSpawnPoints;

/// Spawns an NPC at one of its points and finishes once the player has seen it.
class FindNpcQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<FindNpcQuestStep>& schema);

    /// The NPC template to spawn and find.
    std::string NpcToFind;
    /// The template of the finder that watches the spawned NPC.
    std::string questNpcFinder;
    /// The points to spawn at.
    engine::Ref<QuestSpawnPoints> SpawnPosition;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;
};

}  // namespace greyfen
