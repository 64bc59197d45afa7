#pragma once

#include "engine/render/sprite.h"
#include "engine/render/world_view.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <optional>

namespace engine {

class SceneObject;

/// The shape of a sprite (its alpha) as a mask, drawn by nothing itself. It acts on the sprite renderers
/// with a mask interaction that lie under its own parent (its siblings and everything below them; the whole
/// scene for a mask at a root): "inside" shows them only within the shape, "outside" only beyond it.
class SpriteMask : public Component {
public:
    SpriteMask() { MarkDrawn(); }
    static void Describe(Schema<SpriteMask>& schema) { schema.Optional("sprite", &SpriteMask::sprite_); }

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    /// Whether the mask acts on what an object draws.
    bool ActsOn(const SceneObject& object) const;
    /// The mask's shape, drawn flat in a colour; nothing without a sprite.
    void DrawShape(const WorldView& view, Color color) const;
    std::optional<WorldRect> WorldBounds() const;

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
