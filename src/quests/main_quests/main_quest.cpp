/*
 * Runs the data side of a main quest: which step is current, what each step has saved, and how
 * both become text and back. The main and the additional track each have an index into a template
 * list and a state list, and the same index picks from both. Creating a step hands it its saved
 * state, and the Store methods write a newer one back under the step's index. GetQuestData and
 * ToJson turn a live quest into stored text; FromJson checks such text before a quest is built
 * from it.
 */
#include "quests/main_quests/main_quest.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "quests/main_quests/quest_info.h"
#include "quests/main_quests/steps/quest_step.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace greyfen {
namespace {

nlohmann::ordered_json StatesJson(const std::vector<MainQuestStepState>& states) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& entry : states) list.push_back({{"state", entry.state}});
    return list;
}

// The shape is strict, the text lenient: [{"state": "3"}, {}] gives "3" and an empty state. The
// second entry is kept because a state's position is its step's index.
std::vector<MainQuestStepState> StatesOf(const nlohmann::json& list) {
    if (!list.is_array()) throw std::invalid_argument("step states are not a list");
    std::vector<MainQuestStepState> states;
    for (const auto& entry : list) {
        if (!entry.is_object()) throw std::invalid_argument("a step state is not an object");
        const auto found = entry.find("state");
        // A missing or empty text is an empty state.
        states.emplace_back(found != entry.end() && found->is_string() ? found->get<std::string>() : std::string());
    }
    return states;
}

// A missing key reads as 0, while a value of another kind, such as "2" in quotes or 2.5, throws.
int IntOf(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return 0;
    if (!found->is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
    return found->get<int>();
}

// An index past the end is expected after the last step, so it gives no path and a warning instead
// of an exception.
std::optional<std::string> TemplateAt(const std::vector<std::string>& templates, int index) {
    if (index < 0 || index >= static_cast<int>(templates.size())) {
        engine::Log::Warning("Step index is out of range");
        return std::nullopt;
    }
    return templates[static_cast<std::size_t>(index)];
}

// Shared by both tracks; the caller passes the path, index and state list of the same track, or
// the step would get another step's state.
void Instantiate(const std::string& questId, const std::optional<std::string>& path, int index,
                 const std::vector<MainQuestStepState>& states, engine::SceneObject& parent, bool isLoading) {
    // TemplateAt has already warned about a missing path.
    if (!path) return;
    std::string state;
    // A missing state does not stop the step: it is still created and starts with an empty text.
    if (index >= 0 && index < static_cast<int>(states.size()))
        state = states[static_cast<std::size_t>(index)].state;
    else
        engine::Log::Warning("current quest step index Is Out of range");
    engine::SceneObject* made = nullptr;
    // Only the creation is guarded; an exception from InitializeQuestStep below reaches the
    // caller.
    try {
        made = &engine::Instantiate(*path, parent);
    } catch (const std::exception& error) {
        engine::Log::Error("[MainQuest] the step {} of {} cannot be made: {}", *path, questId, error.what());
        return;
    }
    QuestStep* step = made->GetComponent<QuestStep>();
    if (!step) {
        engine::Log::Error("[MainQuest] the step {} of {} carries no quest step", *path, questId);
        // The object has already been made under the parent, so it is destroyed instead of being
        // left there without a step.
        made->Destroy();
        return;
    }
    step->InitializeQuestStep(questId, index, state, isLoading);
}

}  // namespace

std::string MainQuestData::ToJson() const {
    nlohmann::ordered_json json;
    // The state is stored as its number, so reordering the enumerators would change the meaning of
    // existing records.
    json["mainQuestState"] = static_cast<int>(mainQuestState);
    json["questStepIndex"] = questStepIndex;
    json["questStepStates"] = StatesJson(questStepStates);
    json["additionalMainQuestState"] = additionalMainQuestState;
    json["additionalQuestStepIndex"] = additionalQuestStepIndex;
    json["additionalQuestStepStates"] = StatesJson(additionalQuestStepStates);
    json["hasAdditionalStepInitiallized"] = hasAdditionalStepInitiallized;
    return json.dump();
}

MainQuestData MainQuestData::FromJson(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);  // throws on broken text
    if (!json.is_object()) throw std::invalid_argument("a quest record is not an object");
    MainQuestData data;
    const int state = IntOf(json, "mainQuestState");
    // The range is tested before the cast, which checks nothing itself.
    if (state < 0 || state > static_cast<int>(MainQuestState::FINISHED))
        throw std::invalid_argument("mainQuestState " + std::to_string(state) + " is not a quest state");
    data.mainQuestState = static_cast<MainQuestState>(state);
    data.questStepIndex = IntOf(json, "questStepIndex");
    // The contains test has to come first: json is const, and reading a missing key of a const
    // object with [] is undefined. Without the key the list stays empty.
    if (json.contains("questStepStates")) data.questStepStates = StatesOf(json["questStepStates"]);
    data.additionalMainQuestState = IntOf(json, "additionalMainQuestState");
    data.additionalQuestStepIndex = IntOf(json, "additionalQuestStepIndex");
    if (json.contains("additionalQuestStepStates"))
        data.additionalQuestStepStates = StatesOf(json["additionalQuestStepStates"]);
    if (const auto found = json.find("hasAdditionalStepInitiallized"); found != json.end()) {
        if (!found->is_boolean()) throw std::invalid_argument("hasAdditionalStepInitiallized is not a flag");
        data.hasAdditionalStepInitiallized = found->get<bool>();
    }
    // Only the lower bound is tested. The definition is not known here, and an index equal to the
    // number of steps is valid for a quest past its last step.
    if (data.questStepIndex < 0 || data.additionalQuestStepIndex < 0)
        throw std::invalid_argument("a step index is below 0");
    return data;
}

MainQuest::MainQuest(std::shared_ptr<const QuestInfoSO> info) : Info(std::move(info)) {
    // One empty state per step lets the Store methods, which never grow the lists, accept every
    // step's index.
    questStepStates.resize(Info->QuestSteps.size());
    additionalQuestStepStates.resize(Info->AdditionalQuestSteps.size());
}

MainQuest::MainQuest(std::shared_ptr<const QuestInfoSO> info, const MainQuestData& data)
    : Info(std::move(info)),
      State(data.mainQuestState),
      currentQuestStepIndex(data.questStepIndex),
      currentAdditionalQuestStepIndex(data.additionalQuestStepIndex),
      questStepStates(data.questStepStates),
      additionalQuestStepStates(data.additionalQuestStepStates),
      additionalQuestInitialized(data.hasAdditionalStepInitiallized) {}

const std::string& MainQuest::Id() const { return Info->Id; }

bool MainQuest::CheckCurrentStepExists() const {
    // With 3 steps the indices 0 to 2 exist; MoveToNextStep from 2 gives 3, and the answer turns
    // false.
    return currentQuestStepIndex >= 0 && currentQuestStepIndex < static_cast<int>(Info->QuestSteps.size());
}

bool MainQuest::CheckAdditionalStepExists() const {
    return currentAdditionalQuestStepIndex >= 0 &&
           currentAdditionalQuestStepIndex < static_cast<int>(Info->AdditionalQuestSteps.size());
}

std::optional<std::string> MainQuest::GetCurrentQuestStepPrefab() const {
    return TemplateAt(Info->QuestSteps, currentQuestStepIndex);
}

std::optional<std::string> MainQuest::GetCurrentAdditionalQuestStepPrefab() const {
    return TemplateAt(Info->AdditionalQuestSteps, currentAdditionalQuestStepIndex);
}

std::vector<std::string> MainQuest::GetAllCurrentQuestSteps() const {
    std::vector<std::string> steps;
    // Asks the existence checks instead of the prefab getters, so a finished track is left out
    // without a warning.
    if (CheckCurrentStepExists()) steps.push_back(Info->QuestSteps[static_cast<std::size_t>(currentQuestStepIndex)]);
    if (CheckAdditionalStepExists())
        steps.push_back(Info->AdditionalQuestSteps[static_cast<std::size_t>(currentAdditionalQuestStepIndex)]);
    return steps;
}

void MainQuest::InstantiateCurrentQuestStep(engine::SceneObject& parent, bool isLoading) {
    Instantiate(Id(), GetCurrentQuestStepPrefab(), currentQuestStepIndex, questStepStates, parent, isLoading);
}

void MainQuest::InstantiateCurrentAdditionalQuestStep(engine::SceneObject& parent, bool isLoading) {
    Instantiate(Id(), GetCurrentAdditionalQuestStepPrefab(), currentAdditionalQuestStepIndex, additionalQuestStepStates,
                parent, isLoading);
}

// The index comes from the caller and need not be the current one, so a step can still save after
// the quest has moved on.
void MainQuest::StoreQuestStepState(const std::string& state, int stepIndex) {
    if (stepIndex < 0 || stepIndex >= static_cast<int>(questStepStates.size())) {
        engine::Log::Warning("Step Index is out of range {} {}", Id(), stepIndex);
        return;
    }
    questStepStates[static_cast<std::size_t>(stepIndex)].state = state;
}

void MainQuest::StoreAdditionalQuestStepState(const std::string& state, int stepIndex) {
    if (stepIndex < 0 || stepIndex >= static_cast<int>(additionalQuestStepStates.size())) {
        engine::Log::Warning("Step Index is out of range {} {}", Id(), stepIndex);
        return;
    }
    additionalQuestStepStates[static_cast<std::size_t>(stepIndex)].state = state;
}

// The step states are copied, so later changes to the quest do not reach the record.
MainQuestData MainQuest::GetQuestData() const {
    MainQuestData data;
    data.mainQuestState = State;
    data.questStepIndex = currentQuestStepIndex;
    data.questStepStates = questStepStates;
    data.additionalMainQuestState = additionalQuestState;
    data.additionalQuestStepIndex = currentAdditionalQuestStepIndex;
    data.additionalQuestStepStates = additionalQuestStepStates;
    data.hasAdditionalStepInitiallized = additionalQuestInitialized;
    return data;
}

}  // namespace greyfen
