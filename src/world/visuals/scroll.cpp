/*
 * Slides a background by rewriting its material's texture offset at each physics step. The offset
 * found at creation is kept for the axis that does not move, so it has to be read before the first
 * write.
 */
#include "world/visuals/scroll.h"

#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace greyfen {

void Scroll::Describe(engine::Schema<Scroll>& schema) {
    schema.Optional("projectMode", &Scroll::projectMode);
    schema.Optional("firstBG", &Scroll::firstBG);
    schema.Optional("firstBGSpeed", &Scroll::firstBGSpeed);
    schema.Optional("timer", &Scroll::timer);
}

glm::vec2 Scroll::OffsetAt(ProjectMode mode, float timer, float speed, glm::vec2 saved) {
    const float turn = timer * speed;
    // Keeps only the part after the last whole turn: timer 150 at speed 0.01 gives 1.5, so 0.5.
    // Since floor rounds down, a negative speed wraps too: -0.25 becomes 0.75.
    const float t = std::clamp(turn - std::floor(turn), 0.0f, 1.0f);
    return mode == ProjectMode::moveX ? glm::vec2{t, saved.y} : glm::vec2{saved.x, t};
}

void Scroll::OnCreate() {
    if (const engine::MeshRenderer* background = firstBG.Get())
        if (background->SharedMaterial()) saved_ = background->SharedMaterial()->GetTextureOffset(kTexture);
}

void Scroll::FixedUpdate() {
    if (engine::MeshRenderer* background = firstBG.Get())
        if (background->SharedMaterial())
            background->SharedMaterial()->SetTextureOffset(kTexture,
                                                           OffsetAt(projectMode, timer, firstBGSpeed, saved_));
    // Advanced after drawing, so the first step shows the authored timer value.
    timer += kTimerStep;
}

}  // namespace greyfen
