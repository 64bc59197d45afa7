/*
 * Paints a world-space canvas as part of the scene's own drawing. Each drawing lends the view to a
 * cached painter, lets the UI system paint the canvas through it and then takes the view back. The
 * painter is tied to one asset store, one renderer and one font name, so a change in any of them
 * leads to a new one.
 */
#include "engine/ui/world_canvas_renderer.h"

#include "engine/assets/asset_store.h"
#include "engine/render/text/font.h"
#include "engine/render/world_view.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/canvas.h"
#include "engine/ui/renderer_painter.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace engine {

WorldCanvasRenderer::WorldCanvasRenderer() = default;
WorldCanvasRenderer::~WorldCanvasRenderer() = default;

void WorldCanvasRenderer::Inject(Container& context) {
    assets_ = context.TryResolve<AssetStore>();
    painter_.reset();  // its fonts came from the store it had
}

std::shared_ptr<const Font> WorldCanvasRenderer::FontOf(const UiText& text) const {
    if (!assets_) return nullptr;
    try {
        return assets_->Get<Font>(text.Font().empty() ? font_ : text.Font());
    } catch (const ContentError&) {
        return nullptr;  // the painter logs it when it comes to draw
    }
}

std::optional<WorldRect> WorldCanvasRenderer::WorldBounds() const {
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!canvas || canvas->Space() != CanvasSpace::world) return WorldRect::Around(Owner().Position());
    const CanvasRect bounds = canvas->Bounds();
    WorldRect area = WorldRect::Around(canvas->CanvasToWorld(bounds.min));
    area.Include(canvas->CanvasToWorld(bounds.max));
    // Two opposite corners span the area only while the canvas axes stay parallel to the world's;
    // the other two cover a turned canvas.
    area.Include(canvas->CanvasToWorld({bounds.min.x, bounds.max.y}));
    area.Include(canvas->CanvasToWorld({bounds.max.x, bounds.min.y}));
    return area;
}

void WorldCanvasRenderer::Draw(const WorldView& view, const DrawStyle& style) const {
    if (style.silhouette || !assets_ || !view.renderer) return;  // labels take no part in masks
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    const UiSystem* ui = Engine::Current().GetSystem<UiSystem>();
    if (!canvas || canvas->Space() != CanvasSpace::world || !ui) return;
    // An injection leaves the painter null, so the first test also catches a changed asset store.
    // The outline colour is handed over at every drawing and needs no new painter.
    if (!painter_ || painterRenderer_ != view.renderer || painterFont_ != font_) {
        painter_ = std::make_unique<RendererPainter>(*view.renderer, *assets_, font_);
        painterRenderer_ = view.renderer;
        painterFont_ = font_;
    }
    painter_->SetWorldView(&view);
    painter_->SetTextOutline(textOutline_);
    ui->PaintCanvas(*painter_, *canvas);
    painter_->SetWorldView(nullptr);  // the view lasts this drawing only
}

}  // namespace engine
