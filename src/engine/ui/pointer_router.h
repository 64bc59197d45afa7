#pragma once

#include "engine/input/input_system.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class UiSystem;

/// Turns fingers into the controls' pointer events, each finger on its own: enter and exit as the topmost
/// raycast target under it changes; down; a drag once it has moved `kDragThreshold` canvas units; on lifting,
/// up, then click (down and up on the same control, no drag), then the drop on the control under it, then the
/// end of the drag on the dragged control. A held control that is hidden hears its up, and its end of drag,
/// at once. Keys press controls through the same events, without a hit test.
class PointerRouter {
public:
    static constexpr float kDragThreshold = 10;

    explicit PointerRouter(UiSystem& ui) : ui_(ui) {}

    void Handle(const FingerEvent& event);
    /// The wheel over the control under the mouse.
    void Scroll(float steps);
    void PressByKey(const std::string& key, SceneObject& control);
    void ReleaseKey(const std::string& key);
    /// Sends up and end of drag to held controls that are no longer shown.
    void ReleaseHidden();
    /// The control that a finger holds down, or nullptr.
    SceneObject* Held(FingerId finger) const;

private:
    struct Pointer {
        FingerId id = 0;
        glm::vec2 window{};
        glm::vec2 pressWindow{};
        glm::vec2 delta{};
        Ref<SceneObject> hit;
        std::vector<Ref<SceneObject>> entered;  ///< innermost first
        Ref<SceneObject> down;
        Ref<SceneObject> click;
        Ref<SceneObject> drag;
        bool held = false;
        bool dragging = false;
        bool fromKey = false;
    };

    void Down(Pointer& pointer, glm::vec2 window);
    void Move(Pointer& pointer, glm::vec2 window);
    void Up(Pointer& pointer, glm::vec2 window);
    void Hover(Pointer& pointer, SceneObject* hit);
    bool ReleaseHidden(Pointer& pointer);

    UiSystem& ui_;
    std::map<FingerId, Pointer> pointers_;
    std::map<std::string, Pointer> keys_;
    bool releasing_ = false;
    bool releaseAgain_ = false;
};

}  // namespace engine
