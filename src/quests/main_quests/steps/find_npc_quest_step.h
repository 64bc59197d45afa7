#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "quests/main_quests/steps/quest_step.h"

#include <string>

namespace engine {
class Scene;
}

namespace greyfen {

class NPC;
class QuestSpawnPoints;

/// Spawns an NPC at one of its points in its sector and finishes once the player has seen it (or anyone reports
/// a creature of that kind found).
class FindNpcQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<FindNpcQuestStep>& schema);

    /// The template of the finder used when the step names none.
    static constexpr const char* kDefaultFinder = "templates/quests/npc_finder.json";
    /// The milliseconds between the step's start in the sector and the NPC's spawn.
    static constexpr int kSpawnDelayMs = 1000;

    /// The NPC template to spawn and find.
    std::string NpcToFind;
    /// The template of the finder that watches the spawned NPC.
    std::string questNpcFinder;
    /// The points to spawn at: a child of the step's template.
    engine::Ref<QuestSpawnPoints> SpawnPosition;
    /// The sector scene ("Sector13") in which the NPC stands.
    std::string sector;

    /// The NPC spawned for the step, or nullptr.
    NPC* SpawnedNpc() const;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::string Sector() const override { return sector; }
    void CreateSceneObjects(engine::Scene& scene) override;

private:
    /// Spawns into the scene after the delay, unless a later request (a newer load of the sector) replaced it.
    engine::Task<> SpawnLater(engine::Ref<engine::Scene> scene, int request);
    void SpawnEnded();
    void FindCreature(NPC* creature);

    bool spawning_ = false;
    /// The scene that the waiting spawn is for, and the number of the latest request.
    engine::Ref<engine::Scene> spawnScene_;
    int spawnRequest_ = 0;
    engine::Ref<NPC> spawned_;
};

}  // namespace greyfen
