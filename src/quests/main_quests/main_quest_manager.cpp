#include "quests/main_quests/main_quest_manager.h"

#include "quests/main_quests/main_quest.h"

namespace greyfen {
namespace {

engine::Ref<MainQuestManager> instance;

}  // namespace

void MainQuestManager::Describe(engine::Schema<MainQuestManager>&) {}

MainQuestManager::MainQuestManager() = default;
MainQuestManager::~MainQuestManager() = default;

MainQuestManager* MainQuestManager::Instance() { return instance.Get(); }

void MainQuestManager::TryToStartQuest() {
    if (MainQuestManager* manager = Instance()) manager->StartTask(manager->CheckQuestsLater());
}

void MainQuestManager::OnCreate() { instance = this; }

void MainQuestManager::Start() {}

void MainQuestManager::OnDisable() {}

void MainQuestManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

engine::Task<> MainQuestManager::CheckQuestsLater() {
    ++pendingChecks_;
    co_await engine::Milliseconds(2000);
    --pendingChecks_;
    // The pass over the main quests comes here with the quest chain: promote those whose requirements are
    // met, start those that can start, save the quest states.
}

}  // namespace greyfen
