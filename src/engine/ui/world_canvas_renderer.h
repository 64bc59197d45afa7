#pragma once

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>

namespace engine {

class AssetStore;
class Font;
class Renderer;
class RendererPainter;
class UiText;

/// Draws the world canvas of its object among the scene's sprites (labels and bars over units), sorted like
/// any drawable by its sorting layer and order.
class WorldCanvasRenderer final : public Drawable {
public:
    WorldCanvasRenderer();
    ~WorldCanvasRenderer() override;

    static void Describe(Schema<WorldCanvasRenderer>& schema) {
        schema.Inherit<Drawable>();
        schema.Optional("font", &WorldCanvasRenderer::font_);
        schema.Optional("textOutline", &WorldCanvasRenderer::textOutline_);
    }

    /// The rim around its texts' letters, so that they read over bright ground; see-through (the default): none.
    void SetTextOutline(Color color) { textOutline_ = color; }

    /// The font that one of its canvas's texts is drawn in (the text's own, else this renderer's); nullptr when
    /// there is no asset store or the font cannot be loaded, as then the text is not drawn.
    std::shared_ptr<const Font> FontOf(const UiText& text) const;

    std::optional<WorldRect> WorldBounds() const override;
    void Draw(const WorldView& view, const DrawStyle& style) const override;

protected:
    void Inject(Container& context) override;

private:
    std::string font_ = "fonts/Play-Regular.ttf";
    Color textOutline_ = Color::Clear();
    AssetStore* assets_ = nullptr;  // a run-wide service, which outlives every scene
    // The painter of the last drawing, kept with the fonts it has found while the renderer and the font stay.
    mutable std::unique_ptr<RendererPainter> painter_;
    mutable const Renderer* painterRenderer_ = nullptr;
    mutable std::string painterFont_;
};

}  // namespace engine
