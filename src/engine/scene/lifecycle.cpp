/*
 * Takes components through their life, from binding and injection to removal from their owner, and
 * tells the scene's registers after each change. The flags on a component record how far it has
 * come; they are set before the callback they stand for, so a callback that changes the
 * component's state again neither repeats a step nor skips its counterpart. Because callbacks can
 * change almost anything, conditions are read again after them instead of being remembered.
 */
#include "engine/scene/lifecycle.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/failures.h"
#include "engine/services/log.h"

#include <algorithm>

namespace engine {

void Lifecycle::Report(const Component& component, const char* what, const char* message) {
    Failures::Report(component.LogName() + ": " + what, message);
}

// Installers of the whole batch bind first, then every component is injected, then created: a component may
// use any service of its contexts, and any sibling, from OnCreate on.
void Lifecycle::Create(const std::vector<Component*>& components) {
    for (Component* component : components) {
        auto* installer = dynamic_cast<Installer*>(component);
        if (!installer) continue;
        SceneObject& owner = component->Owner();
        // An installer binds either into its own object's context or into the one shared by the
        // scene.
        Container& context = installer->OwnContext() ? owner.OwnContext() : owner.GetScene().Context();
        Guard(*component, "InstallBindings", [&] { installer->InstallBindings(context); });
    }
    for (Component* component : components)
        Guard(*component, "Inject", [&] { component->Inject(component->Owner().ContextForInjection()); });
    for (Component* component : components) {
        // An OnCreate earlier in the batch may have led to this one being created already; it must
        // not run twice.
        if (component->created_) continue;
        component->created_ = true;
        Guard(*component, "OnCreate", [&] { component->OnCreate(); });
        // Queued even when disabled: the engine keeps it waiting until it is enabled and shown.
        Engine::Current().QueueStart(*component);
    }
}

namespace {

/// Brings the registers of drawing and of the frame's steps up to date with a component whose life has changed.
void ReviewLive(Component& component) { component.Owner().GetScene().Review(component); }

void ReviewLive(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects)
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) ReviewLive(object->ComponentAt(i));
}

}  // namespace

// The register is reviewed after the callback, so it sees the state that OnEnable left, even if
// that turned the component off again.
void Lifecycle::Enable(Component& component) {
    component.onEnableCalled_ = true;
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
    ReviewLive(component);
}

void Lifecycle::Disable(Component& component) {
    component.onEnableCalled_ = false;
    Guard(component, "OnDisable", [&] { component.OnDisable(); });
    ReviewLive(component);
}

// Creates every new component of the batch before enabling the first, so an OnEnable can rely on
// components of the other objects having had OnCreate.
void Lifecycle::Shown(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> fresh;
    for (SceneObject* object : objects)
        for (auto& component : object->components_)
            if (!component->created_ && !component->destroying_) fresh.push_back(component.get());
    if (!fresh.empty()) Create(fresh);
    // A callback may hide or destroy objects of the batch meanwhile: each step looks again.
    for (SceneObject* object : objects) {
        if (!object->activeInHierarchy_) continue;
        // By index and with the size read each time, since OnEnable may attach a component to this
        // object and the vector may grow.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.created_ && component.enabled_ && !component.onEnableCalled_ && !component.destroying_)
                Enable(component);
        }
    }
    ReviewLive(objects);
}

// Expects `activeInHierarchy_` to be cleared on the whole batch already, as DestroyObject does, so
// that callbacks and registers see the objects as hidden.
void Lifecycle::Hidden(const std::vector<SceneObject*>& objects) {
    Scheduler& scheduler = Engine::Current().GetScheduler();
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.onEnableCalled_) Disable(component);
            // Stops routines but spares tasks, which outlive hiding; the destroying methods pass
            // false to end both. Coming after OnDisable, it also ends a routine started there.
            scheduler.StopOwnedBy(component.Id(), true);
        }
    }
    ReviewLive(objects);
    Engine::Current().OnObjectsHidden.Raise();
}

void Lifecycle::Attached(Component& component) {
    Create({&component});
    if (component.enabled_ && !component.onEnableCalled_ && component.owner_->activeInHierarchy_) Enable(component);
}

// While the object is hidden only the registers are reviewed; Shown reads `enabled_` later and
// catches up.
void Lifecycle::EnabledChanged(Component& component) {
    if (component.owner_->activeInHierarchy_ && !component.destroying_) {
        if (!component.created_) Create({&component});
        if (component.enabled_ && !component.onEnableCalled_) Enable(component);
        if (!component.enabled_ && component.onEnableCalled_) Disable(component);
    }
    ReviewLive(component);
}

// Marked first, so a Start that throws still counts as done and is not tried again.
void Lifecycle::CallStart(Component& component) {
    component.started_ = true;
    Guard(component, "Start", [&] { component.Start(); });
    ReviewLive(component);  // the frame's steps call it from now on
}

void Lifecycle::CollectDestroyed(SceneObject& object, std::vector<Component*>& out) {
    for (auto& component : object.components_) out.push_back(component.get());
    for (auto& child : object.children_) CollectDestroyed(*child, out);
}

// Hides the subtree, calls OnDestroy from the top down, then erases the object from its sibling
// list. That list owns it, so the erase frees the whole subtree and `object` must not be used
// afterwards.
void Lifecycle::DestroyObject(SceneObject& object) {
    object.destroying_ = true;
    if (object.activeInHierarchy_) {
        std::vector<SceneObject*> hidden;
        auto collect = [&](auto& self, SceneObject& node) -> void {
            // A hidden node has no shown descendants, so the walk can stop here.
            if (!node.activeInHierarchy_) return;
            node.activeInHierarchy_ = false;
            hidden.push_back(&node);
            for (auto& child : node.children_) self(self, *child);
        };
        collect(collect, object);
        Hidden(hidden);
    }
    // Gathered only after the hiding, so components that an OnDisable attached get their OnDestroy
    // too.
    std::vector<Component*> components;
    CollectDestroyed(object, components);
    Scheduler& scheduler = Engine::Current().GetScheduler();
    for (Component* component : components) {
        component->destroying_ = true;
        if (component->listed_) component->owner_->GetScene().Unlist(*component);
        if (component->created_) Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
        // After OnDestroy, to end also what that callback started.
        scheduler.StopOwnedBy(component->Id(), false);
    }
    auto& siblings = object.SiblingList();
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
    if (found != siblings.end()) {
        // Must come before the erase, while the object and its link to its parents still exist.
        object.CountSubtreeInParents(-1);
        siblings.erase(found);
    }
}

// `destroying_` goes up first, so switching the component on or off from its last callbacks no
// longer enables or disables it. OnDisable runs only if OnEnable had been called, and OnDestroy
// only if it was created.
void Lifecycle::DestroyComponent(Component& component) {
    component.destroying_ = true;
    if (component.listed_) component.owner_->GetScene().Unlist(component);
    if (component.onEnableCalled_) Disable(component);
    if (component.created_) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    Engine::Current().GetScheduler().StopOwnedBy(component.Id(), false);
    auto& components = component.owner_->components_;
    auto found =
        std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    if (found != components.end()) {
        // Reads the component's kinds, so it has to precede the erase that frees it.
        component.owner_->CountHeld(component.kinds_, -1);
        components.erase(found);
    }
}

}  // namespace engine
