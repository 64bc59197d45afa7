#pragma once

#include "quests/main_quests/main_quest_state.h"
#include "quests/main_quests/main_quest_step_state.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class QuestInfoSO;

/// The stored record of one main quest, kept in the settings store under the quest's id.
struct MainQuestData {
    MainQuestState mainQuestState = MainQuestState::REQUIREMENTS_NOT_MET;
    int questStepIndex = 0;
    std::vector<MainQuestStepState> questStepStates;
    int additionalMainQuestState = 0;
    int additionalQuestStepIndex = 0;
    std::vector<MainQuestStepState> additionalQuestStepStates;
    bool hasAdditionalStepInitiallized = false;

    /// The record's JSON, with its keys in the stored order.
    std::string ToJson() const;
    /// Reads a stored record; throws on text that is not such a record.
    static MainQuestData FromJson(const std::string& text);
};

/// A live main quest: its definition, its state and the saved state of each of its steps.
class MainQuest {
public:
    /// A fresh quest: not yet startable, at its first steps, every step state empty.
    explicit MainQuest(std::shared_ptr<const QuestInfoSO> info);
    /// A quest as stored.
    MainQuest(std::shared_ptr<const QuestInfoSO> info, const MainQuestData& data);

    std::shared_ptr<const QuestInfoSO> Info;
    MainQuestState State = MainQuestState::REQUIREMENTS_NOT_MET;
    int currentQuestStepIndex = 0;
    int currentAdditionalQuestStepIndex = 0;
    std::vector<MainQuestStepState> questStepStates;
    std::vector<MainQuestStepState> additionalQuestStepStates;
    int additionalQuestState = 0;
    bool additionalQuestInitialized = false;

    const std::string& Id() const;

    bool CheckCurrentStepExists() const;
    bool CheckAdditionalStepExists() const;
    void MoveToNextStep() { ++currentQuestStepIndex; }
    /// The template path of the current main step; none (warned) past the end.
    std::optional<std::string> GetCurrentQuestStepPrefab() const;
    std::optional<std::string> GetCurrentAdditionalQuestStepPrefab() const;
    /// The current main template, then the current additional one, each when it exists.
    std::vector<std::string> GetAllCurrentQuestSteps() const;

    /// Creates the current step's template under the parent and initialises its step; nothing past the end.
    void InstantiateCurrentQuestStep(engine::SceneObject& parent, bool isLoading);
    void InstantiateCurrentAdditionalQuestStep(engine::SceneObject& parent, bool isLoading);

    void StoreQuestStepState(const std::string& state, int stepIndex);
    void StoreAdditionalQuestStepState(const std::string& state, int stepIndex);

    MainQuestData GetQuestData() const;
};

}  // namespace greyfen
