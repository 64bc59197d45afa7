#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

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

    /// What the frame's walks look for: a step of each frame, or being collected for drawing. A component
    /// made without its class in view (`Attach` of a plain pointer) counts as having every step.
    enum Kind : std::uint8_t { kFixedUpdateKind = 1, kUpdateKind = 2, kLateUpdateKind = 4, kDrawnKind = 8 };
    static constexpr int kKinds = 4;
    unsigned Kinds() const { return kinds_; }

    /// The steps that class T has: those that it or a base between it and Component overrides. A step that
    /// cannot be looked at from here (an override that is not public) counts as had.
    template <class T>
    static constexpr unsigned StepsOf() {
        using Step = void (Component::*)();
        unsigned steps = 0;
        if constexpr (!requires {
                          { &T::FixedUpdate } -> std::same_as<Step>;
                      })
            steps |= kFixedUpdateKind;
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<Step>;
                      })
            steps |= kUpdateKind;
        if constexpr (!requires {
                          { &T::LateUpdate } -> std::same_as<Step>;
                      })
            steps |= kLateUpdateKind;
        return steps;
    }
    /// Makes a component of class T, knowing its steps and its class.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        Component& component = *made;
        component.kinds_ = static_cast<std::uint8_t>((component.kinds_ & kDrawnKind) | StepsOf<T>());
        component.classIndex_ = ClassIndexOf(typeid(T));
        return made;
    }

    /// A small number for its class, the same for every component of the class, given on first asking.
    std::uint32_t ClassIndex() const {
        if (classIndex_ == 0) classIndex_ = ClassIndexOf(typeid(*this));
        return classIndex_;
    }
    static std::uint32_t ClassIndexOf(const std::type_info& type);
    /// Whether the component is now of the class that its index stands for: not while a base class's
    /// destructor runs (or a base class's constructor), when questions about its class get the base's answers.
    bool OfItsClass() const;

protected:
    Component() = default;
    /// For the classes that drawing collects (drawables, cameras, masks, sorting groups): their constructors
    /// mark them so.
    void MarkDrawn() { kinds_ |= kDrawnKind; }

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
    friend class LiveRegister;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroying_ = false;
    std::uint8_t kinds_ = kFixedUpdateKind | kUpdateKind | kLateUpdateKind;
    std::uint8_t listed_ = 0;  ///< by kind: in its scene's register of that kind
    mutable std::uint32_t classIndex_ = 0;
    std::uint64_t birth_ = 0;  ///< given when attached: later components of an object have greater ones
};

/// `dynamic_cast<T*>(component)`, quicker where it fails: whether each component class is a T is asked once
/// (a failed cast compares type names all along the class tree) and kept for the thread in a table by the
/// class's index, so that looking for a kind of component over many objects costs one look in a short array
/// for each component of another kind. An answer is kept only when the component is of the class of its index.
template <class T>
T* ComponentAs(Component* component) {
    if (!component) return nullptr;
    enum : std::uint8_t { kUnknown, kIs, kIsNot };
    thread_local std::vector<std::uint8_t> isA;
    const std::uint32_t index = component->ClassIndex();
    if (index >= isA.size()) isA.resize(index + 1, kUnknown);
    if (isA[index] == kUnknown) {
        T* found = dynamic_cast<T*>(component);
        // Kept only when asked of a whole component: one half destroyed answers for its base class.
        if (!component->OfItsClass()) return found;
        isA[index] = found ? kIs : kIsNot;
    }
    if (isA[index] == kIsNot) return nullptr;
    // One half destroyed is no longer wholly of its class: ask it, rather than trust its class's answer.
    if (component->Destroying() && !component->OfItsClass()) return dynamic_cast<T*>(component);
    if constexpr (requires { static_cast<T*>(component); })
        return static_cast<T*>(component);  // a component class derived from T: T is a component class
    else
        return dynamic_cast<T*>(component);
}

}  // namespace engine
