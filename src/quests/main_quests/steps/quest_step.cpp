/*
 * Runs the part of a main-quest step's life that its kinds share. InitializeQuestStep gives the
 * step its identity and saved state and starts the delayed popup and start object; scene events
 * then let it put its world objects into its sector as that sector loads. A step ends through
 * FinishQuestStep, which reports to the quest hub. The flags initialized_, started_ and IsFinished
 * decide what a scene load may still create, so the order in which they are set matters.
 */
#include "quests/main_quests/steps/quest_step.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template_outline.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "player/stats/player_stats.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/main_quest_step_state.h"
#include "world/units/entity.h"

#include <algorithm>
#include <cctype>

namespace greyfen {
namespace {

// Compares without regard to case, so "sector13" equals "Sector13". The sizes are compared first
// because std::equal reads as many characters of b as a has; the casts are needed because
// std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void QuestStep::Describe(engine::Schema<QuestStep>& schema) {
    schema.Optional("IsAdditionalQuest", &QuestStep::IsAdditionalQuest);
    schema.Optional("DescriptionNamekey", &QuestStep::DescriptionNamekey);
    schema.Optional("ToDoDescriptionKey", &QuestStep::ToDoDescriptionKey);
    schema.Optional("StartMessageNamekey", &QuestStep::StartMessageNamekey);
    schema.Optional("HasAdditionalStep", &QuestStep::HasAdditionalStep);
    schema.Optional("PrefabToSpawnOnStart", &QuestStep::PrefabToSpawnOnStart);
}

void QuestStep::InitializeQuestStep(const std::string& id, int index, const std::string& state, bool isLoading) {
    // What the step needs to report is set before anything can finish it.
    questId = id;
    stepIndex = index;
    // An additional step stays alive after it ends, so its saved text can be the finished one:
    // with the base FinishedState, "True" sets IsFinished and skips SetQuestStepState. A main step
    // hands even "True" to its kind, and an empty text restores nothing.
    if (IsAdditionalQuest && !state.empty() && state == FinishedState())
        IsFinished = true;
    else if (!state.empty())
        SetQuestStepState(state);
    // The step's own start message is given before that of the additional step it creates: the job, then its
    // bonus.
    StartTask(StartLater());
    if (HasAdditionalStep && !isLoading) CreateAdditionalStep();
    initialized_ = true;
    // A sector that was loaded before this call gives no new load event, so its objects are made
    // here. SceneLoaded covers the later loads, and it ignores them until initialized_ is set.
    if (engine::Scene* sector = LoadedSector(); sector && !IsFinished) CreateSceneObjects(*sector);
}

void QuestStep::CreateAdditionalStep() {
    MainQuestManager* manager = MainQuestManager::Instance();
    MainQuest* quest = manager ? manager->GetQuestById(questId) : nullptr;
    if (!quest) return;
    for (const QuestStep* step : manager->StepsOf(questId))
        if (step->IsAdditionalQuest) return;  // there is one already
    quest->InstantiateCurrentAdditionalQuestStep(manager->Owner(), false);
    quest->additionalQuestInitialized = true;
    manager->SaveQuest();
}

engine::Task<> QuestStep::StartLater() {
    co_await engine::Milliseconds(kStartDelayMs);
    if (!StartMessageNamekey.empty() && PlayerStats::Instance())
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("MainQuest.Quest"), L::Localize("MainQuest." + StartMessageNamekey));
    // Set even when there is no popup. Until then SceneLoaded leaves the start object alone, so a
    // sector that loads within the 100 ms does not get it early.
    started_ = true;
    if (!IsFinished) PlaceStartObject();
}

void QuestStep::PlaceStartObject() {
    if (PrefabToSpawnOnStart.empty() || startObject_ || !engine::Engine::Exists()) return;
    engine::Scene* scene = LoadedSector();
    // A step of its own sector waits for that sector; another takes the scene the player is in.
    if (!scene && Sector().empty()) scene = engine::Engine::Current().Scenes().ActiveScene();
    if (!scene) return;
    try {
        startObject_ = &engine::Instantiate(PrefabToSpawnOnStart, *scene);
    } catch (const std::exception& error) {
        engine::Log::Error("[QuestStep] {} cannot be placed: {}", PrefabToSpawnOnStart, error.what());
    }
}

void QuestStep::OnEnable() {
    if (!engine::Engine::Exists()) return;
    engine::Engine::Current().Scenes().OnSceneLoaded.Add(this, &QuestStep::SceneLoaded);
    listeningToScenes_ = true;
    // Shown again after being hidden: what went meanwhile is made again.
    if (!initialized_) return;
    if (engine::Scene* sector = LoadedSector(); sector && !IsFinished) CreateSceneObjects(*sector);
}

void QuestStep::OnDisable() {
    if (!listeningToScenes_ || !engine::Engine::Exists()) return;
    engine::Engine::Current().Scenes().OnSceneLoaded.Remove(this, &QuestStep::SceneLoaded);
    listeningToScenes_ = false;
}

void QuestStep::SceneLoaded(engine::Scene& scene) {
    if (!initialized_ || IsFinished || !IsOwnSector(scene)) return;
    // A start object of a step bound to no sector stands once, where the step began; one bound to a sector
    // stands in it again after each of its loads.
    if (started_ && !Sector().empty()) PlaceStartObject();
    CreateSceneObjects(scene);
}

bool QuestStep::IsOwnSector(const engine::Scene& scene) const {
    const std::string sector = Sector();
    return sector.empty() ? IsSectorScene(scene.Name()) : SameName(scene.Name(), sector);
}

engine::Scene* QuestStep::LoadedSector() const {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene& scene = scenes.SceneAt(i);
        if (scene.IsLive() && !scene.Unloading() && IsOwnSector(scene)) return &scene;
    }
    return nullptr;
}

bool QuestStep::IsSectorScene(std::string_view sceneName) {
    // The name needs at least one character after the prefix: "Sector1" passes, the bare six
    // letters of "Sector" do not.
    return sceneName.size() > 6 && SameName(sceneName.substr(0, 6), "Sector");
}

void QuestStep::FinishQuestStep() {
    if (IsAdditionalQuest) {
        IsFinished = true;
        ChangeState(FinishedState());
        return;
    }
    if (IsFinished) return;
    // Set before the quest advances, so that a second call made while the hub's listeners run
    // returns at the check above. Destroy comes last, as the calls before it still use the step's
    // fields.
    IsFinished = true;
    GlobalEvents::QuestEvents().AdvanceQuest(questId);
    ChangeState(FinishedState());
    Owner().Destroy();
}

void QuestStep::ChangeState(const std::string& newState) {
    // The hub gets a pointer to this local object, which is valid only until the call returns; a
    // listener that wants to keep the state must copy it.
    const MainQuestStepState state(newState);
    if (IsAdditionalQuest)
        GlobalEvents::QuestEvents().ChangeAdditionalStepState(questId, stepIndex, &state);
    else
        GlobalEvents::QuestEvents().ChangeStepState(questId, stepIndex, &state);
}

// Reads the name from the template's outline rather than from a placed entity. An empty path, a
// template without an Entity or without a text EntityName, and one that cannot be read all give an
// empty name; only the last is logged.
std::string QuestStep::EntityNameOf(const std::string& npcTemplate) {
    if (npcTemplate.empty()) return {};
    std::string name;
    try {
        const engine::TemplateOutline outline = engine::Outline(npcTemplate);
        if (const auto* entity = outline.Find<Entity>())
            if (const auto* field = entity->Field("EntityName"); field && field->is_string())
                name = field->get<std::string>();
    } catch (const std::exception& error) {
        engine::Log::Error("[QuestStep] {} cannot be read: {}", npcTemplate, error.what());
        return {};
    }
    return name;
}

}  // namespace greyfen
