#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// The base of every main-quest step. The manager creates a step's template as its own child and initialises
/// it; the step listens to the quest hub until its condition is met, then finishes: a main step moves its quest
/// on and removes itself, an additional step marks itself finished and stays until its quest ends.
class QuestStep : public engine::Component {
public:
    static void Describe(engine::Schema<QuestStep>& schema);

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
    /// A template placed in the scene when the step begins; empty for none.
    std::string PrefabToSpawnOnStart;

    void InitializeQuestStep(const std::string& id, int index, const std::string& state, bool isLoading);
    void FinishQuestStep();
    /// Reports a new state text for this step; the manager stores it and saves.
    void ChangeState(const std::string& newState);
    void UpdateState(const std::string& state) { ChangeState(state); }

    /// Restores a saved state text.
    virtual void SetQuestStepState(const std::string& state) = 0;
    /// The step's to-do text, localised.
    virtual std::string ComposeDescription() const = 0;

    /// The entity name of the NPC that a template makes: steps name NPCs by template, and match them by kind.
    static std::string EntityNameOf(const std::string& npcTemplate);
};

}  // namespace greyfen
