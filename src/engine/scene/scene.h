#pragma once

#include "engine/scene/live_register.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A loaded scene: ordered root objects and the scene's injection context. Its objects come alive (created and
/// enabled) once the scene has finished loading.
class Scene final : public Object {
public:
    Scene(std::string name, Container* projectContext);
    ~Scene() override;

    const std::string& Name() const { return name_; }
    bool IsLive() const { return live_; }
    bool Unloading() const { return unloading_; }

    SceneObject& CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    /// An object by a path whose first name is a root's ("Canvas/Menu/Play"), or nullptr.
    SceneObject* Find(std::string_view path) const;

    template <class T>
    T* FindComponent(bool includeHidden = false) const {
        for (const auto& root : roots_)
            if (T* found = root->GetComponentInChildren<T>(includeHidden)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeHidden = false) const {
        std::vector<T*> found;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeHidden);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    /// The objects with a tag, shown or hidden, in tree order.
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;

    Container& Context() { return context_; }

    /// What drawing collects of this scene, in tree order.
    LiveRegister& Drawn() { return registers_[kDrawnRegister]; }
    /// The components that a step of the frame calls (`Component::kUpdateKind`...), in tree order.
    LiveRegister& Steps(unsigned step) { return registers_[RegisterOf(step)]; }
    /// Lists or unlists a component in each register of its kinds as it is live now or not.
    void Review(Component& component);
    /// Unlists a component from every register: it goes, or leaves the scene.
    void Unlist(Component& component);

    /// Brings the objects alive: called by the scene manager when the load completes.
    void GoLive();

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    std::string name_;
    Container context_;
    static constexpr int kDrawnRegister = 3;
    static int RegisterOf(unsigned kind);
    /// By a kind's bit; before the roots: their components leave them as they go.
    LiveRegister registers_[Component::kKinds]{
        LiveRegister(Component::kFixedUpdateKind), LiveRegister(Component::kUpdateKind),
        LiveRegister(Component::kLateUpdateKind), LiveRegister(Component::kDrawnKind)};
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool live_ = false;
    bool unloading_ = false;
};

}  // namespace engine
