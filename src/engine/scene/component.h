#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Container;
class SceneObject;

/// Behaviour attached to a scene object. The engine calls, in this order: Inject (its services, when it is
/// first shown), OnCreate, OnEnable, later Start (in the frame's start step, never inside the creating call),
/// then each frame FixedUpdate, Update and LateUpdate while it is enabled and its object shown, and OnDisable
/// and OnDestroy at the end. An exception thrown by one of these ends that call only, and is logged with the
/// object's path.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, created and its object shown.
    bool ActiveAndEnabled() const;
    bool Started() const { return started_; }

    /// Removes this component at the end of the frame.
    void Destroy();
    bool Destroying() const { return destroying_; }

    /// The path of its object and its type, for log lines.
    std::string LogName() const;

protected:
    Component() = default;

    virtual void Inject(Container&) {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Runs at once up to its first wait; ends when the object is hidden or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    /// Runs at once up to its first wait; survives hiding and ends when this component is destroyed.
    RoutineHandle StartTask(Task<> task);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroying_ = false;
};

/// `dynamic_cast<T*>(component)`, quicker where it fails: whether each component class is a T is asked once
/// (a failed cast compares type names all along the class tree) and kept for the thread, so that looking for a
/// kind of component over many objects costs one look-up for each component of another kind.
template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> isA;
    const auto [known, fresh] = isA.try_emplace(&typeid(*component), false);
    if (fresh) known->second = dynamic_cast<T*>(component) != nullptr;
    if (!known->second) return nullptr;
    if constexpr (requires { static_cast<T*>(component); })
        return static_cast<T*>(component);  // a component class derived from T: T is a component class
    else
        return dynamic_cast<T*>(component);
}

}  // namespace engine
