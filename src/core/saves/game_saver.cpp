/*
 * Gathers the scene's savable components once, after a delay, and later saves them from that
 * stored list. Until the delay is over the list is empty and SaveAllData has nothing to call; a
 * component that becomes active afterwards is not added.
 */
#include "core/saves/game_saver.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"

namespace greyfen {

void GameSaver::OnCreate() {
    if (Instance && Instance.Get() != this) {
        Destroy();
        return;
    }
    Instance = engine::Ref<GameSaver>(*this);
}

void GameSaver::Start() { StartRoutine(CollectLater()); }

void GameSaver::OnDestroy() {
    // A duplicate that destroyed itself in OnCreate must not clear the reference to the first
    // instance.
    if (Instance.Get() == this) Instance = {};
}

engine::Routine GameSaver::CollectLater() {
    co_await engine::Milliseconds(4000);
    interfaces = FindObjectsImplementingInterface();
}

std::vector<engine::Ref<ISaveData>> GameSaver::FindObjectsImplementingInterface() const {
    std::vector<engine::Ref<ISaveData>> found;
    for (ISaveData* saver : engine::Engine::Current().Scenes().FindComponents<ISaveData>()) {
        // ISaveData is no engine component, so the cast crosses to that side of the object to ask
        // whether it is active.
        const auto* component = dynamic_cast<const engine::Component*>(saver);
        if (component && component->ActiveAndEnabled()) found.emplace_back(saver);
    }
    return found;
}

engine::Task<> GameSaver::SaveAllData() {
    for (const auto& component : interfaces)
        if (ISaveData* saver = component.Get()) saver->SaveData();
    co_await engine::Milliseconds(100);
}

}  // namespace greyfen
