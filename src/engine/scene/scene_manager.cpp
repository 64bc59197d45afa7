/*
 * Holds the scenes from their building to their removal. A load runs as a scheduler task that
 * awaits the builder, makes the scene live and then raises the loaded event. Unload only marks a
 * scene and hides its objects, while RemoveUnloaded later destroys what was marked. Slot 0 is the
 * lasting scene: Unload refuses it, and the loops that remove or replace scenes start at index 1.
 */
#include "engine/scene/scene_manager.h"

#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/services/log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The sizes are compared first, so std::equal cannot read past the end of b.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

SceneManager::SceneManager(Container& projectContext) : projectContext_(projectContext) {
    scenes_.push_back(std::make_unique<Scene>("Lasting", &projectContext_));
    scenes_.front()->GoLive();
}

SceneManager::~SceneManager() = default;

// The handle is shared with the task, so it stays valid for the load even if the caller drops it.
std::shared_ptr<SceneLoad> SceneManager::Load(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>(std::move(name));
    Engine::Current().GetScheduler().Start(RunLoad(load, mode), {}, false, "scene load " + load->SceneName());
    return load;
}

Task<> SceneManager::RunLoad(std::shared_ptr<SceneLoad> load, LoadMode mode) {
    if (!builder_) {
        Log::Error("cannot load scene {}: no scene builder is set", load->SceneName());
        load->failed_ = load->done_ = true;
        co_return;
    }
    // Runs before the new scene is added, so that the new one is not marked too. The old scenes
    // stay in the list until RemoveUnloaded.
    if (mode == LoadMode::single)
        for (std::size_t i = 1; i < scenes_.size(); ++i) Unload(*scenes_[i]);
    scenes_.push_back(std::make_unique<Scene>(load->SceneName(), &projectContext_));
    // A Ref, since the scene may be removed while the builder waits; it is tested again after the
    // await.
    Ref<Scene> scene = *scenes_.back();
    load->scene_ = scene;
    bool failed = false;
    try {
        co_await builder_(*scene, *load);
    } catch (const std::exception& error) {
        Log::Error("scene {} failed to load: {}", load->SceneName(), error.what());
        failed = true;
    }
    // A scene unloaded while it was being built is no result: its load fails.
    if (failed || !scene || scene->Unloading()) {
        if (scene) Unload(*scene);
        load->failed_ = load->done_ = true;
        co_return;
    }
    load->progress_ = 1;
    scene->GoLive();
    if (mode == LoadMode::single || !active_) SetActiveScene(*scene);
    load->done_ = true;
    // Raised last: handlers find the load done and the active scene already chosen.
    OnSceneLoaded.Raise(*scene);
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), &projectContext_));
    Scene& scene = *scenes_.back();
    scene.GoLive();
    if (!active_) SetActiveScene(scene);
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    if (scene.unloading_ || &scene == scenes_.front().get()) return;
    // Raised before the mark, while Find still returns the scene and its objects are not yet
    // hidden by it.
    OnSceneUnloading.Raise(scene);
    scene.unloading_ = true;
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) scene.roots_[i]->RefreshActive();  // hides them all
}

void SceneManager::RemoveUnloaded() {
    for (std::size_t i = 1; i < scenes_.size();) {
        Scene& scene = *scenes_[i];
        if (!scene.unloading_) {
            ++i;
            continue;
        }
        while (!scene.roots_.empty()) Lifecycle::DestroyObject(*scene.roots_.back());
        // Asked before the erase, which frees the scene that is compared here.
        const bool wasActive = active_.Get() == &scene;
        // The next scene slides into slot i, so i is not advanced.
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
        if (wasActive) {
            active_.Reset();
            // Searches from the end, so the latest added scene that stays becomes active. With
            // lasting, A, B and a removed C, B is taken, or A if B is marked too; with none left,
            // no scene is active.
            for (std::size_t j = scenes_.size(); j-- > 1;)
                if (!scenes_[j]->unloading_) {
                    SetActiveScene(*scenes_[j]);
                    break;
                }
        }
    }
}

// The first match in list order wins, and scenes marked for unloading are passed over.
Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (!scene->unloading_ && SameName(scene->Name(), name)) return scene.get();
    return nullptr;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (active_.Get() == &scene) return;
    active_ = scene;
    OnActiveSceneChanged.Raise(scene);
}

}  // namespace engine
