/*
 * Decides which objects a mask reaches and draws its sprite's silhouette in one colour, at the
 * same corners that give its bounds.
 */
#include "engine/render/sprite_mask.h"

#include "engine/render/sprite_quad.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool SpriteMask::ActsOn(const SceneObject& object) const {
    const SceneObject* scope = Owner().Parent();
    // A root mask has no parent to search under, so sharing its scene is enough.
    if (!scope) return &object.GetScene() == &Owner().GetScene();
    return object.IsChildOf(*scope);
}

void SpriteMask::DrawShape(const WorldView& view, Color color) const {
    if (!sprite_ || !sprite_->texture) return;
    SpriteQuad quad;
    quad.corners = SpriteCorners(Owner(), *sprite_);
    // The silhouette takes the sprite's own texture coordinates; without one nothing is drawn.
    quad.texture = sprite_->texture->Silhouette();
    quad.uv = sprite_->UV();
    quad.color = color;
    if (quad.texture) DrawSpriteQuad(view, quad);
}

std::optional<WorldRect> SpriteMask::WorldBounds() const {
    if (!sprite_ || !sprite_->texture) return std::nullopt;
    return BoundsOf(SpriteCorners(Owner(), *sprite_));
}

}  // namespace engine
