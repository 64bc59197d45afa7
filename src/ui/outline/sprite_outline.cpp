/*
 * Puts an outline on the object's sprite renderer while enabled and gives the renderer's earlier
 * colour and width back on disable; since each update writes the outline again, a changed colour
 * or width shows without switching it off.
 */
#include "ui/outline/sprite_outline.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void SpriteOutline::Describe(engine::Schema<SpriteOutline>& schema) {
    schema.Optional("color", &SpriteOutline::color);
    schema.Optional("width", &SpriteOutline::width);
}

void SpriteOutline::OnEnable() {
    spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    SetOutline(true);
}

void SpriteOutline::Update() { SetOutline(true); }

void SpriteOutline::OnDisable() { SetOutline(false); }

void SpriteOutline::SetOutline(bool on) {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    if (on) {
        // Saved only on the first call after being off: Update repeats this call, and a second
        // save would take this outline for the renderer's own.
        if (!outlined_) {
            previousColor_ = renderer->OutlineColor();
            previousWidth_ = renderer->OutlineWidth();
            outlined_ = true;
        }
        renderer->SetOutline(color, width);
        return;
    }
    if (!outlined_) return;
    renderer->SetOutline(previousColor_, previousWidth_);
    outlined_ = false;
}

}  // namespace greyfen
