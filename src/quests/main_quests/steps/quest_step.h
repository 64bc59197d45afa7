#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>
#include <string_view>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace greyfen {

/// The base of every main-quest step. The manager creates a step's template as its own child and initialises
/// it; the step listens to the quest hub until its condition is met, then finishes: a main step moves its quest
/// on and removes itself, an additional step marks itself finished and stays until its quest ends.
///
/// The objects that a step places in the world (its start object, and the zone, NPC or finder of some kinds)
/// belong to the sector scene they stand in and go with it; while the step is unfinished it makes them again
/// after each load of that sector. A step that names no sector places its start object once, in the scene it
/// began in.
class QuestStep : public engine::Component {
public:
    static void Describe(engine::Schema<QuestStep>& schema);

    /// The state text that a finished step reports.
    static constexpr const char* kFinished = "True";
    /// The milliseconds between a step's creation and its popup and start object.
    static constexpr int kStartDelayMs = 100;

    bool IsFinished = false;
    std::string questId;
    int stepIndex = 0;
    bool IsAdditionalQuest = false;
    /// Keys of the quest description, the to-do line and the popup shown when the step begins, each under
    /// "MainQuest.".
    std::string DescriptionNamekey;
    std::string ToDoDescriptionKey;
    std::string StartMessageNamekey;
    /// When the step begins (not when it is restored), the quest's additional step is created.
    bool HasAdditionalStep = false;
    /// A template placed in the scene when the step begins (in a step's own sector: after each load of it);
    /// empty for none.
    std::string PrefabToSpawnOnStart;

    /// Takes the quest's id, its own index and its saved state at once (an additional step saved as finished
    /// comes back finished), makes the quest's additional step when it begins one, and 100 ms later shows its
    /// popup and places its start object.
    void InitializeQuestStep(const std::string& id, int index, const std::string& state, bool isLoading);
    void FinishQuestStep();
    /// Reports a new state text for this step; the manager stores it and saves.
    void ChangeState(const std::string& newState);
    void UpdateState(const std::string& state) { ChangeState(state); }

    /// Restores a saved state text.
    virtual void SetQuestStepState(const std::string& state) = 0;
    /// The step's to-do text, localised.
    virtual std::string ComposeDescription() const = 0;
    /// The state text that this step stores once finished, by which a restored additional step knows it is done.
    virtual std::string FinishedState() const { return kFinished; }

    /// The entity name of the NPC that a template makes: steps name NPCs by template, and match them by kind.
    static std::string EntityNameOf(const std::string& npcTemplate);
    /// A scene of the world that the player walks in: "Sector13" and the like.
    static bool IsSectorScene(std::string_view sceneName);

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The sector (scene name) that the step's own world objects stand in; empty: whichever sector is loaded.
    virtual std::string Sector() const { return {}; }
    /// Places the step's own world objects into a loaded sector scene; called when the step is enabled while
    /// the sector is loaded, and after each load of it while the step is unfinished. Kinds keep what they made,
    /// so that nothing is made twice.
    virtual void CreateSceneObjects(engine::Scene&) {}
    /// The loaded sector that the step's objects belong in, or nullptr.
    engine::Scene* LoadedSector() const;
    /// Whether a scene is the step's sector.
    bool IsOwnSector(const engine::Scene& scene) const;

private:
    engine::Task<> StartLater();
    void SceneLoaded(engine::Scene& scene);
    void PlaceStartObject();
    void CreateAdditionalStep();

    bool initialized_ = false;
    bool started_ = false;
    bool listeningToScenes_ = false;
    engine::Ref<engine::SceneObject> startObject_;
};

}  // namespace greyfen
