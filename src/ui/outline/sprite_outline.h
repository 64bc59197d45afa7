#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SpriteRenderer;
}

namespace greyfen {

/// Outlines the sprite of its object in its colour while it is enabled: the things that the player can use
/// switch it on when they become the interaction target and off when they stop being it.
class SpriteOutline : public engine::Component {
public:
    static void Describe(engine::Schema<SpriteOutline>& schema);

    engine::Color color = engine::Color::White();
    /// The outline's width in the sprite's pixels.
    float width = 2;
    /// The sprite renderer of the same object, taken when enabled.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    /// Draws the outline (true) or takes it off (false).
    void SetOutline(bool on);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    /// The renderer's own outline, given back when this one is taken off.
    engine::Color previousColor_ = engine::Color::Black();
    float previousWidth_ = 0;
    bool outlined_ = false;
};

}  // namespace greyfen
