/*
 * Declares a drawable line whose points, width, colour and coordinate space come from scene data
 * or from setters. The overrides for bounds and drawing are const and read that stored state.
 */
#pragma once

#include "engine/render/color.h"
#include "engine/render/drawable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

/// A line through points, of a width in world units: in world coordinates, or in its object's (moving,
/// turning and scaling with it).
class LineRenderer : public Drawable {
public:
    static void Describe(Schema<LineRenderer>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("points", &LineRenderer::points_);
        schema.Optional("width", &LineRenderer::width_);
        schema.Optional("color", &LineRenderer::color_);
        schema.Optional("worldSpace", &LineRenderer::worldSpace_);
    }

    const std::vector<glm::vec2>& Points() const { return points_; }
    // Replaces the whole list. The argument is taken by value and moved in, so a caller that hands
    // over a temporary or a moved vector pays for no copy.
    void SetPoints(std::vector<glm::vec2> points) { points_ = std::move(points); }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool WorldSpace() const { return worldSpace_; }
    // Changes only how the stored points are read. The numbers in points_ are not converted, so
    // the same points may land elsewhere after the switch.
    void SetWorldSpace(bool world) { worldSpace_ = world; }

    std::optional<WorldRect> WorldBounds() const override;
    void Draw(const WorldView& view, const DrawStyle& style) const override;

private:
    std::vector<glm::vec2> WorldPoints() const;

    std::vector<glm::vec2> points_;
    float width_ = 0.1f;
    Color color_ = Color::White();
    bool worldSpace_ = true;
};

}  // namespace engine
