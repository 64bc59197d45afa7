#pragma once

#include "engine/ui/ui_painter.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetStore;
class Canvas;
class Font;
class Renderer;
struct RectF;
struct WorldView;

/// Draws canvases through the renderer: sprites (simple, nine-sliced, filled), rich text in the game's fonts,
/// and nested clips. Canvas units (y up from the lower left) become the target's pixels: the window's for a
/// screen canvas, a camera's view of the world for a world canvas (only while a view is set).
class RendererPainter final : public UiPainter {
public:
    /// The font of texts that name none is defaultFont, an asset path of the store.
    RendererPainter(Renderer& renderer, AssetStore& assets, std::string defaultFont = "fonts/Play-Regular.ttf");
    ~RendererPainter() override;

    /// The camera view that world canvases are drawn into; nullptr: world canvases are skipped.
    void SetWorldView(const WorldView* view) { view_ = view; }
    /// Texts drawn from now on get a thin rim of this colour around their letters, so that they read over any
    /// ground (a label over a fire); see-through: none.
    void SetTextOutline(Color color) { textOutline_ = color; }

    void BeginCanvas(const Canvas& canvas) override;
    void EndCanvas(const Canvas& canvas) override;
    void DrawSprite(const UiSpriteDraw& draw) override;
    void DrawText(const UiTextDraw& draw) override;
    void PushClip(const CanvasRect& rect) override;
    void PopClip() override;

private:
    RectF ToPixels(const CanvasRect& rect) const;
    glm::vec2 PointToPixels(glm::vec2 canvasPoint) const;
    /// Target pixels per canvas unit.
    float Factor() const;
    void DrawFilled(const UiSpriteDraw& draw, const RectF& destination);
    /// The font of a path, or nullptr when it cannot be loaded.
    const std::shared_ptr<const Font>& FontOf(std::string_view path);

    Renderer& renderer_;
    AssetStore& assets_;
    std::string defaultFont_;
    /// The fonts drawn with so far, by the path asked for: the store keeps each for the run, and asking it again
    /// for every text would build its key each time.
    std::vector<std::pair<std::string, std::shared_ptr<const Font>>> fonts_;
    const Canvas* canvas_ = nullptr;
    const WorldView* view_ = nullptr;
    Color textOutline_ = Color::Clear();
    bool skipping_ = false;  ///< a world canvas while no view is set
    int clips_ = 0;
};

}  // namespace engine
