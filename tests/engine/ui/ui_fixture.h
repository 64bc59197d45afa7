/*
 * Sets up an engine with input, interface and one canvas, and offers short helpers to build boxes
 * and play fingers and keys. Helper positions are canvas units and are turned into window pixels
 * just before they are injected. A test injects input, runs a frame so that the systems act on it,
 * then looks at the widgets or takes the log, which the recorders it attached share.
 */
#pragma once

#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace ui_testing {

/// Writes every pointer event that its object hears as "name:event".
class Recorder final : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler,
                       public engine::DropHandler {
public:
    // The log is held by reference, so recorders on different objects write into one list and the
    // order between objects can be tested.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const engine::PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { Note("exit"); }
    void OnBeginDrag(const engine::PointerEvent&) override { Note("begin-drag"); }
    void OnDrag(const engine::PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const engine::PointerEvent&) override { Note("end-drag"); }
    void OnDrop(const engine::PointerEvent&) override { Note("drop"); }

private:
    // Objects are told apart by name alone, so those recorded in one test need different names.
    void Note(const char* what) { log_.push_back(Owner().Name() + ":" + what); }
    std::vector<std::string>& log_;
};

/// An engine with the input and UI systems and one screen canvas on a 1920 x 1080 window.
class UiTest : public testing_support::EngineTest {
protected:
    UiTest()
        : input_(engine_.AddSystem<engine::InputSystem>(engine_)),
          ui_(engine_.AddSystem<engine::UiSystem>(engine_, input_)) {
        canvasObject_ = &scene_->CreateObject("Canvas");
        canvas_ = &canvasObject_->AddComponent<engine::Canvas>();
    }

    /// A child with a rectangle and, unless told otherwise, an image that fingers hit.
    engine::SceneObject& Box(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, bool image = true) {
        engine::SceneObject& object = parent.CreateChild(std::move(name));
        auto& rect = object.AddComponent<engine::UiRect>();
        // Anchor and pivot are the same point, so the position is the offset between matching
        // corners. With anchor {1, 0}, position {-40, 40} and size {200, 200} on a canvas 1920
        // wide, the box spans x from 1680 to 1880.
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetPosition(position);
        rect.SetSize(size);
        if (image) object.AddComponent<engine::UiImage>();
        return object;
    }
    engine::SceneObject& Box(std::string name, glm::vec2 lowerLeft, glm::vec2 size, bool image = true) {
        return Box(*canvasObject_, std::move(name), {0, 0}, lowerLeft, size, image);
    }
    Recorder& Record(engine::SceneObject& object) { return object.AddComponent<Recorder>(log_); }

    /// A canvas point as window pixels.
    glm::vec2 Window(glm::vec2 canvasPoint) const { return canvas_->CanvasToWindow(canvasPoint); }
    void Down(engine::FingerId finger, glm::vec2 canvasPoint) { input_.InjectFingerDown(finger, Window(canvasPoint)); }
    void Move(engine::FingerId finger, glm::vec2 canvasPoint) { input_.InjectFingerMove(finger, Window(canvasPoint)); }
    void Up(engine::FingerId finger, glm::vec2 canvasPoint) { input_.InjectFingerUp(finger, Window(canvasPoint)); }
    // Press and release fall in separate frames. It uses finger 0, so a test holding that finger
    // down must not call it.
    void Tap(glm::vec2 canvasPoint) {
        Down(0, canvasPoint);
        Frame();
        Up(0, canvasPoint);
        Frame();
    }
    void Key(const char* name) {
        input_.InjectKey(name, true);
        Frame();
        input_.InjectKey(name, false);
        Frame();
    }
    // Empties the log as it returns it, so each call gives what was heard since the one before.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    // Must stay declared before ui_, whose initialiser uses it: members are initialised in
    // declaration order, whatever the constructor's list says.
    engine::InputSystem& input_;
    engine::UiSystem& ui_;
    engine::SceneObject* canvasObject_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace ui_testing
