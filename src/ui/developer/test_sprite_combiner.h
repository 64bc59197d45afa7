#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace greyfen {

/// A test object that lays its sprites over one another into one picture and shows it. Only with the
/// developer switch on.
class TestSpriteCombiner final : public engine::Component {
public:
    static void Describe(engine::Schema<TestSpriteCombiner>& schema);

    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    std::shared_ptr<const engine::Sprite> resultedSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    /// A picture of the first sprite's texture size: each sprite's texture pixels, in list order, painted over
    /// the same index wherever their alpha is not 0; transparent elsewhere. Pivot (0.3, 0.4), the first
    /// sprite's pixels per unit, unfiltered. A texture of another size is read only where its pixels fall
    /// within the result; nothing without sprites.
    static std::shared_ptr<const engine::Sprite> CombineSprites(
        const std::vector<std::shared_ptr<const engine::Sprite>>& sprites);

protected:
    void Start() override;
};

}  // namespace greyfen
