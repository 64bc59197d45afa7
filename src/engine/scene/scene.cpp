/*
 * Owns a scene's root objects and passes each component's changes on to the live registers. New
 * roots join the end of the list, and both searches go through it in that order. Going live
 * happens once and refreshes the roots present at that moment.
 */
#include "engine/scene/scene.h"

#include <bit>

namespace engine {

Scene::Scene(std::string name, Container* projectContext) : name_(std::move(name)), context_(projectContext) {}

// Roots go first, while the scene's other members still exist for them to use.
Scene::~Scene() { roots_.clear(); }

// Turns a kind's single bit into an index: kind 4 gives 2.
int Scene::RegisterOf(unsigned kind) { return std::countr_zero(kind); }

void Scene::Review(Component& component) {
    for (LiveRegister& live : registers_) live.Review(component);
}

void Scene::Unlist(Component& component) {
    for (LiveRegister& live : registers_) live.Remove(component);
}

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, nullptr, std::move(name))));
    SceneObject& object = *roots_.back();
    object.RefreshActive();
    return object;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName || root->Destroying()) continue;
        if (slash == std::string_view::npos) return root.get();
        // "A/B/C" looks for "B/C" under root "A"; on failure, a later root of the same name is
        // tried.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    auto visit = [&](auto& self, SceneObject& object) -> void {
        // Skips the whole subtree; hidden objects are still found.
        if (object.Destroying()) return;
        if (object.Tag() == tag) found.push_back(&object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
    };
    for (const auto& root : roots_) visit(visit, *root);
    return found;
}

void Scene::GoLive() {
    if (live_) return;
    // Set first, so a nested call returns at once.
    live_ = true;
    // A root that comes alive may leave the scene (kept across loads) and shift the roots behind it: each of
    // the roots held at the start is brought alive, wherever it stands by then.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.emplace_back(root.get());
    for (const Ref<SceneObject>& root : roots)
        if (SceneObject* object = root.Get()) object->RefreshActive();
}

}  // namespace engine
