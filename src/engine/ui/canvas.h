#pragma once

#include "engine/input/screen_scale.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas_rect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

enum class CanvasSpace { screen, world };

template <>
struct EnumNames<CanvasSpace> {
    static constexpr std::pair<CanvasSpace, const char*> values[] = {{CanvasSpace::screen, "screen"},
                                                                     {CanvasSpace::world, "world"}};
};

/// The root of a piece of interface. On the screen, the reference canvas is scaled to fit the window's height or
/// width and the other side grows, so anchored children stay correct from 4:3 to 21:9; canvases are drawn, and
/// hit-tested, in order of `sortOrder` (higher on top), then in the order in which they were found. In the
/// world (labels over units), the canvas is a rectangle of `size` canvas units centred on its object, at
/// `pixelsPerUnit` canvas units to a world unit, drawn among the scene's sprites at `sortingLayer` and taking
/// no pointer input.
class Canvas final : public Component {
public:
    static void Describe(Schema<Canvas>& schema) {
        schema.Optional("space", &Canvas::space_);
        schema.Optional("sortOrder", &Canvas::sortOrder_);
        schema.Optional("referenceSize", &Canvas::referenceSize_);
        schema.Optional("size", &Canvas::size_);
        schema.Optional("pixelsPerUnit", &Canvas::pixelsPerUnit_);
        schema.Optional("sortingLayer", &Canvas::sortingLayer_);
    }

    CanvasSpace Space() const { return space_; }
    void SetSpace(CanvasSpace space) { space_ = space; }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    glm::vec2 ReferenceSize() const { return referenceSize_; }
    void SetSize(glm::vec2 size) { size_ = size; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels; }
    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }

    /// The whole canvas in its own units: from (0, 0) to the screen's canvas size, or to `size` in the world.
    CanvasRect Bounds() const;
    /// Window pixels per canvas unit (screen canvases).
    float ScaleFactor() const { return screen_.Factor(); }
    glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const { return screen_.ToCanvas(windowPoint); }
    glm::vec2 CanvasToWindow(glm::vec2 canvasPoint) const { return screen_.ToWindow(canvasPoint); }
    /// A point of a world canvas in the world, its object's position, rotation and scale applied.
    glm::vec2 CanvasToWorld(glm::vec2 canvasPoint) const;
    /// A world canvas is drawn this far (world units) from where its object puts it: room made between labels
    /// that would print over each other, without moving the object.
    glm::vec2 WorldShift() const { return worldShift_; }
    void SetWorldShift(glm::vec2 shift) { worldShift_ = shift; }

    /// Set by the UI system from the window's size before each pass.
    void SetWindowSize(glm::vec2 window) { screen_ = {window, referenceSize_}; }

    Canvas() { ++made_; }
    /// Counts the canvases made so far: a canvas that another lies in stays so until one is made, or an
    /// object moves in the tree, or that outer canvas goes.
    static std::uint64_t Made() { return made_; }

protected:
    // A shown canvas is in its engine's UI register.
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasSpace space_ = CanvasSpace::screen;
    int sortOrder_ = 0;
    glm::vec2 referenceSize_{1920, 1080};
    glm::vec2 size_{200, 50};
    float pixelsPerUnit_ = 64;
    glm::vec2 worldShift_{0, 0};
    std::string sortingLayer_ = "Default";
    ScreenScale screen_;
    inline static std::uint64_t made_ = 0;
};

}  // namespace engine
