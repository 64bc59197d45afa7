/*
 * Fades an image from kStartAlpha down to 0, on request or when enabled while still visible.
 * currentRoutine holds the one running fade.
 */
#include "player/feedback/image_fade_out.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace greyfen {

void ImageFadeOut::Describe(engine::Schema<ImageFadeOut>& schema) {
    schema.Optional("speed", &ImageFadeOut::speed);
    schema.Action("StartFadeOut", &ImageFadeOut::StartFadeOut);
}

void ImageFadeOut::OnCreate() {
    if (!image) image = Owner().GetComponent<engine::UiImage>();
}

void ImageFadeOut::OnEnable() {
    if (image && image->GetColor().a > 0) StartFadeOut();
}

void ImageFadeOut::OnDisable() { currentRoutine = {}; }

void ImageFadeOut::StartFadeOut() {
    if (!image || !ActiveAndEnabled()) return;
    // Two fades at once would both write the alpha, so a new request replaces the old fade.
    if (currentRoutine.Running()) StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(FadeOut());
}

engine::Routine ImageFadeOut::FadeOut() {
    const auto alpha = [this](float value) {
        // The last step lands at or below 0; the image holds it at 0.
        image->SetColor(image->GetColor().WithAlpha(std::max(value, 0.0f)));
    };
    // The loop tests the image's own alpha, so an image already faded to 0 must be made visible
    // first or the loop would never begin.
    alpha(kStartAlpha);
    float d = kStartAlpha;
    while (image && image->GetColor().a > 0) {
        alpha(d);
        d -= engine::Engine::Current().GetTime().deltaTime * speed;
        co_await engine::NextFrame();
    }
}

}  // namespace greyfen
