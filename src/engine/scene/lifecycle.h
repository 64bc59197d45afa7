#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"

#include <vector>

namespace engine {

class SceneObject;
class Scene;

/// An installer binds the services of its scene (or of its own object's context) before any component of
/// that scene or object is injected.
class Installer : public Component {
public:
    virtual void InstallBindings(Container& context) = 0;
    /// True: binds into its object's own context; false: into its scene's.
    virtual bool OwnContext() const { return false; }
};

/// The engine's side of components' lives: creation on first showing, enabling, disabling and destruction,
/// each call contained so that an exception ends only that call.
class Lifecycle {
public:
    /// Objects that have just been shown, in tree order.
    static void Shown(const std::vector<SceneObject*>& objects);
    /// Objects that have just been hidden, in tree order.
    static void Hidden(const std::vector<SceneObject*>& objects);
    /// A component added to an object that is shown already.
    static void Attached(Component& component);
    static void EnabledChanged(Component& component);

    /// Runs the callback, logging what it throws with the component's path, with its object's source of chance.
    template <class F>
    static void Guard(Component& component, const char* what, F&& call) {
        try {
            if (Random* source = component.Owner().ChanceSource()) {
                Random::Scope scope(*source);
                call();
            } else {
                call();
            }
        } catch (const std::exception& error) {
            Report(component, what, error.what());
        } catch (...) {
            Report(component, what, "unknown exception");
        }
    }
    static void Report(const Component& component, const char* what, const char* message);

    /// Removes a destroyed object or component now; the frame loop calls these at the end of the frame.
    static void DestroyObject(SceneObject& object);
    static void DestroyComponent(Component& component);

    static void CallStart(Component& component);
    static void CallFixedUpdate(Component& component) {
        Guard(component, "FixedUpdate", [&] { component.FixedUpdate(); });
    }
    static void CallUpdate(Component& component) {
        Guard(component, "Update", [&] { component.Update(); });
    }
    static void CallLateUpdate(Component& component) {
        Guard(component, "LateUpdate", [&] { component.LateUpdate(); });
    }

private:
    static void Create(const std::vector<Component*>& components);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void CollectDestroyed(SceneObject& object, std::vector<Component*>& out);
};

}  // namespace engine
