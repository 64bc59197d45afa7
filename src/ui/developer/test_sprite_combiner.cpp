/*
 * Stacks the pixels of several textures into one new texture on start and hands the result to a
 * renderer. The first list entry fixes the size and scale, and later entries overwrite earlier
 * ones, so list order is drawing order.
 */
#include "ui/developer/test_sprite_combiner.h"

#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "ui/developer/developer_mode.h"

#include <algorithm>

namespace greyfen {

void TestSpriteCombiner::Describe(engine::Schema<TestSpriteCombiner>& schema) {
    schema.Optional("sprites", &TestSpriteCombiner::sprites);
    schema.Optional("spriteRenderer", &TestSpriteCombiner::spriteRenderer);
}

void TestSpriteCombiner::Start() {
    if (!DeveloperMode::IsOn()) return;
    resultedSprite = CombineSprites(sprites);
    if (spriteRenderer && resultedSprite) spriteRenderer->SetSprite(resultedSprite);
}

std::shared_ptr<const engine::Sprite> TestSpriteCombiner::CombineSprites(
    const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
    // A null or textureless first entry gives null even when later entries are usable, because
    // size and scale come from it.
    if (sprites.empty() || !sprites.front() || !sprites.front()->texture) return nullptr;
    const engine::Image& first = sprites.front()->texture->Pixels();
    engine::Image result;
    result.width = first.width;
    result.height = first.height;
    result.pixels.assign(first.pixels.size(), 0);
    for (const auto& sprite : sprites) {
        if (!sprite || !sprite->texture) continue;
        const engine::Image& source = sprite->texture->Pixels();
        // Pixels by index, as the first texture counts them: a larger texture is cut, a smaller one covers
        // only its own count.
        const std::size_t count = std::min(source.pixels.size(), result.pixels.size()) / 4;
        // Four bytes make a pixel: a 4x4 source (64 bytes) over a 2x2 result (16 bytes) copies 16
        // / 4 = 4 pixels.
        for (std::size_t pixel = 0; pixel < count; ++pixel) {
            const std::uint8_t* from = &source.pixels[pixel * 4];
            // Nothing is blended: a source pixel with alpha 1 replaces an opaque one, alpha
            // included.
            if (from[3] != 0) std::copy(from, from + 4, &result.pixels[pixel * 4]);
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Combined";
    sprite->texture = std::make_shared<engine::Texture>(std::move(result), false);
    // The size is read from first because result has just been moved from.
    sprite->rect = {0, 0, first.width, first.height};
    sprite->pivot = {0.3f, 0.4f};
    sprite->pixelsPerUnit = sprites.front()->pixelsPerUnit;
    return sprite;
}

}  // namespace greyfen
