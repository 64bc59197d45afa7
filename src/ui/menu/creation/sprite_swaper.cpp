/*
 * Lets the player step through the default skin sprites and puts the chosen one on the doll's
 * renderers. Start in both choosers copies its list from LoadResources and makes a random first
 * choice through Counter. Counter moves the index with WrapCounter, then Show hands the sprite at
 * that index to the renderers, skipping unset ones. With an empty list Counter does nothing, so
 * Show is reached only with a valid index.
 */
#include "ui/menu/creation/sprite_swaper.h"

#include "core/saves/load_resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "engine/services/random.h"

namespace greyfen {

int WrapCounter(int counter, int step, int size) {
    if (size <= 0) return 0;
    counter += step;
    // The overshoot is dropped, not carried over: with size 5, counter 3 and step 4 make 7, which
    // gives 0 and not 2. Counter 0 with step -1 gives 4.
    if (counter >= size) return 0;
    if (counter < 0) return size - 1;
    return counter;
}

namespace {

void Put(const engine::Ref<engine::SpriteRenderer>& renderer, const std::shared_ptr<const engine::Sprite>& sprite) {
    if (renderer) renderer->SetSprite(sprite);
}

}  // namespace

void SpriteSwaper::Describe(engine::Schema<SpriteSwaper>& schema) {
    schema.Optional("category", &SpriteSwaper::category);
    schema.Optional("pairedImage", &SpriteSwaper::pairedImage);
    schema.Optional("pairedImage2", &SpriteSwaper::pairedImage2);
    schema.Action("Counter", &SpriteSwaper::Counter);
}

void SpriteSwaper::Start() {
    auto& skins = LoadResources::defaultSkinResources();
    switch (category) {
        case CategoryEnum::Head:
            spriteList = skins.HeadSkin;
            break;
        case CategoryEnum::Body:
            spriteList = skins.BodySkin;
            break;
        case CategoryEnum::Hands:
            spriteList = skins.HandsSkin;
            break;
        case CategoryEnum::Legs:
            // The legs have pairs of sprites: their chooser is a LegSwaper.
            engine::Log::Error("{}: the legs are chosen by a LegSwaper", LogName());
            return;
    }
    if (spriteList.empty()) {
        engine::Log::Warning("{}: no default skin sprites to choose from", LogName());
        return;
    }
    // The counter still stands at 0, so the number drawn becomes the index itself; WrapCounter
    // keeps it inside the list.
    Counter(engine::Random::Shared().Range(0, static_cast<int>(spriteList.size())));
}

void SpriteSwaper::Counter(int step) {
    if (spriteList.empty()) return;
    counter = WrapCounter(counter, step, static_cast<int>(spriteList.size()));
    Show();
}

void SpriteSwaper::Show() {
    const auto& sprite = spriteList[static_cast<std::size_t>(counter)];
    Put(pairedImage, sprite);
    // Only the hands use the second renderer; for the head and body pairedImage2 is ignored even
    // when it is set.
    if (category == CategoryEnum::Hands) Put(pairedImage2, sprite);
}

void LegSwaper::Describe(engine::Schema<LegSwaper>& schema) {
    schema.Optional("upLegs", &LegSwaper::upLegs);
    schema.Optional("downLegs", &LegSwaper::downLegs);
    schema.Action("Counter", &LegSwaper::Counter);
}

void LegSwaper::Start() {
    spriteList = LoadResources::defaultSkinResources().LegsSkin;
    if (spriteList.empty()) {
        engine::Log::Warning("{}: no default legs to choose from", LogName());
        return;
    }
    Counter(engine::Random::Shared().Range(0, static_cast<int>(spriteList.size())));
}

void LegSwaper::Counter(int step) {
    if (spriteList.empty()) return;
    counter = WrapCounter(counter, step, static_cast<int>(spriteList.size()));
    Show();
}

void LegSwaper::Show() {
    const auto& pair = spriteList[static_cast<std::size_t>(counter)];
    // An entry with fewer than two sprites passes null for the missing part, so the previous
    // choice's sprite is not left on the renderers.
    const std::shared_ptr<const engine::Sprite> upper = pair.empty() ? nullptr : pair[0];
    const std::shared_ptr<const engine::Sprite> lower = pair.size() < 2 ? nullptr : pair[1];
    for (const auto& renderer : upLegs) Put(renderer, upper);
    for (const auto& renderer : downLegs) Put(renderer, lower);
}

}  // namespace greyfen
