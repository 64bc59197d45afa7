#pragma once

#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadMode { single, additive };

/// A scene load under way; its progress runs from 0 to 1.
class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}
    const std::string& SceneName() const { return name_; }
    float Progress() const { return progress_; }
    void SetProgress(float progress) { progress_ = progress < progress_ ? progress_ : progress; }
    bool Done() const { return done_; }
    bool Failed() const { return failed_; }
    Scene* Result() const { return scene_.Get(); }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    Ref<Scene> scene_;
};

/// Fills a new scene with its objects; it may wait between pieces of work and report progress on the load.
using SceneBuilder = std::function<Task<>(Scene& scene, SceneLoad& load)>;

/// The loaded scenes. Names are compared without regard to case. One scene, created first, survives every
/// load: objects moved there with KeepAcrossLoads.
class SceneManager {
public:
    explicit SceneManager(Container& projectContext);
    ~SceneManager();

    void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

    /// Starts loading a scene: single replaces every scene but the lasting one, additive adds it.
    std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode = LoadMode::single);
    /// An empty scene that is live at once (for code-built scenes and tests).
    Scene& CreateScene(std::string name);
    /// Destroys a scene's objects and the scene at the end of the frame.
    void Unload(Scene& scene);

    Scene* Find(std::string_view name) const;
    Scene* ActiveScene() const { return active_.Get(); }
    void SetActiveScene(Scene& scene);
    Scene& LastingScene() { return *scenes_.front(); }
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene& SceneAt(std::size_t index) const { return *scenes_.at(index); }

    /// Every component of type T in the loaded scenes, the lasting one first.
    template <class T>
    T* FindComponent(bool includeHidden = false) const {
        for (const auto& scene : scenes_)
            if (T* found = scene->FindComponent<T>(includeHidden)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeHidden = false) const {
        std::vector<T*> found;
        for (const auto& scene : scenes_) {
            auto part = scene->FindComponents<T>(includeHidden);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    /// The objects with a tag in every loaded scene, the lasting one first.
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const {
        std::vector<SceneObject*> found;
        for (const auto& scene : scenes_) {
            auto part = scene->FindWithTag(tag);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    Event<Scene&> OnSceneLoaded;
    Event<Scene&> OnSceneUnloading;
    Event<Scene&> OnActiveSceneChanged;

    /// Deletes the scenes whose unloading was asked for; the frame loop calls it at the end of the frame.
    void RemoveUnloaded();

private:
    Task<> RunLoad(std::shared_ptr<SceneLoad> load, LoadMode mode);

    Container& projectContext_;
    SceneBuilder builder_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Ref<Scene> active_;
};

}  // namespace engine
