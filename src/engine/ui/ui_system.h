#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/pointer_router.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class InputSystem;
class Joystick;
class KeyBinding;
class SceneObject;
class TextField;
class UiGraphic;
class UiPainter;
class UiText;

/// The interface's part of the frame. In the Input step (after the input system's) it routes this frame's
/// fingers to the controls by hit tests, lets keys press the topmost shown control bound to them (or type into
/// the focused text field instead) and drives the sticks from their keys; it lays out every shown canvas first
/// when there is input to route or the window changed, and otherwise routes by the layout last drawn. In the
/// Draw step it lays out and hands every shown canvas, in order, to its painter. The shown canvases are kept
/// in a register that they join and leave as they are shown and hidden. Painting follows the layout's walk,
/// recorded as it goes; only the graphics' own switches and rectangles are read again.
class UiSystem final : public System {
public:
    UiSystem(Engine& engine, InputSystem& input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Input() override;
    void LateFrame() override;
    void Draw() override;

    /// What draws the canvases in the Draw step; nullptr draws nothing there (the default, and fine without a
    /// window). A renderer that draws the interface itself, over the world, calls PaintCanvases instead.
    void SetPainter(UiPainter* painter) { painter_ = painter; }
    /// Hands every shown canvas, in drawing order, to a painter, from the last layout.
    void PaintCanvases(UiPainter& painter) const;
    /// Hands one canvas to a painter (a world canvas, drawn among the scene's sprites), from the last layout:
    /// call it after this frame's Draw has laid the canvases out, or graphics made since are left out.
    void PaintCanvas(UiPainter& painter, const Canvas& canvas) const;

    /// Computes every rectangle of the shown canvases now.
    void Layout();

    /// For canvases, as they are shown and hidden.
    void CanvasShown(Canvas& canvas);
    void CanvasHidden(Canvas& canvas);

    /// The topmost shown raycast target of a screen canvas at a window point, or nullptr.
    SceneObject* Raycast(glm::vec2 windowPoint) const;
    /// The centre of an object's rectangle in window pixels, when it lies on a shown screen canvas.
    std::optional<glm::vec2> WindowPointOf(const SceneObject& object) const;
    /// True when a finger at the centre of the control would reach it: it is shown and nothing covers it.
    bool Reachable(const SceneObject& control) const;
    /// Shown objects that take fingers (buttons, toggles, sliders, slots, sticks...), in drawing order. The
    /// pointers are for use at once, not to keep.
    std::vector<SceneObject*> VisibleControls() const;
    std::vector<UiText*> VisibleTexts() const;
    /// Shown canvases in drawing order.
    std::vector<Canvas*> Canvases() const;

    TextField* FocusedTextField() const;
    void SetFocus(TextField* field);

    PointerRouter& Router() { return router_; }
    InputSystem& GetInput() { return input_; }

private:
    struct Node {
        Ref<UiGraphic> graphic;
        CanvasRect rect;
        CanvasRect clip;
        bool clipped = false;
    };
    /// What painting a laid-out canvas does, in order: a graphic, or a clip around the children of an object.
    struct PaintStep {
        enum class Kind : std::uint8_t { graphic, pushClip, popClip };
        Kind kind = Kind::graphic;
        Ref<UiGraphic> graphic;
        CanvasRect clip;
        float alpha = 1;  ///< a graphic's fade by the groups above it
    };
    struct CanvasNodes {
        Ref<Canvas> canvas;
        std::vector<Node> nodes;  ///< in drawing order
        std::vector<PaintStep> steps;
    };

    /// A shown canvas and its place in the tree: the scene's index, then the sibling indices down to its
    /// object, then its index among the object's components.
    struct Registered {
        Ref<Canvas> canvas;
        std::vector<std::size_t> place;
        /// The canvas above it that it is part of (empty when none), as found at these counts of the tree's
        /// moves and of the canvases made.
        Ref<Canvas> outer;
        std::uint64_t outerOrder = 0;
        std::uint64_t outerMade = 0;
        bool outerFound = false;
    };

    bool NeedsLayoutForInput() const;
    /// Whether a registered canvas lies inside another canvas, and so is laid out as part of it.
    static bool Nested(Registered& entry);
    void PlaceCanvases();
    void Visit(SceneObject& object, const CanvasRect& parent, float scale, const std::optional<CanvasRect>& clip,
               const std::optional<CanvasRect>& placed, CanvasNodes& into, bool root, float alpha = 1);
    void HandleKeys();
    void ObjectsHidden();
    void Paint(UiPainter& painter, SceneObject& object, bool root, float alpha = 1) const;
    void PaintLaidOut(UiPainter& painter, const CanvasNodes& entry) const;
    /// Paints a graphic faded by the groups above it: as it is at 1, not at all at 0.
    static void PaintFaded(UiPainter& painter, const UiGraphic& graphic, const CanvasRect& rect, float alpha);
    /// The canvas's entry of the last layout, if it has one.
    const CanvasNodes* LaidOut(const Canvas& canvas) const;
    KeyBinding* TopmostBinding(const std::string& key) const;

    Engine& engine_;
    InputSystem& input_;
    PointerRouter router_;
    UiPainter* painter_ = nullptr;
    std::vector<CanvasNodes> canvases_;
    std::vector<std::pair<const Canvas*, std::size_t>> laidOut_;  ///< the entries of canvases_ by canvas
    std::vector<Registered> registered_;
    bool registerChanged_ = true;    ///< a canvas came since the places were found
    std::uint64_t placedOrder_ = 0;  ///< the tree's order changes when the places were found
    std::size_t placedScenes_ = 0;
    std::optional<glm::ivec2> laidWindow_;  ///< the window size of the last layout, if any
    std::vector<Ref<KeyBinding>> bindings_;
    std::vector<Ref<Joystick>> joysticks_;
    Ref<TextField> focus_;
};

}  // namespace engine
