/*
 * Pulses an image's alpha while a timer runs, with the component's enabled state marking a flash
 * in progress. Flash and OnEnable reset the timer; Update advances it and, once flashDuration is
 * reached, restores the colour and disables the component.
 */
#include "ui/hud/flash_image.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

#include <cmath>

namespace greyfen {

void FlashImage::Describe(engine::Schema<FlashImage>& schema) {
    schema.Optional("image", &FlashImage::image);
    schema.Optional("flashDuration", &FlashImage::flashDuration);
    schema.Optional("flashSpeed", &FlashImage::flashSpeed);
    schema.Optional("originalColor", &FlashImage::originalColor);
    schema.Action("Flash", &FlashImage::Flash);
}

void FlashImage::Flash() {
    // Reset here too, so that a flash already in progress starts over.
    timer = 0;
    SetEnabled(true);
}

void FlashImage::OnEnable() {
    timer = 0;
    if (image) image->SetColor(originalColor);
}

void FlashImage::Start() {
    if (!image) image = Owner().GetComponent<engine::UiImage>();
}

void FlashImage::Update() {
    if (!image) return;
    const engine::Time& time = engine::Engine::Current().GetTime();
    if (timer < flashDuration) {
        // The absolute value keeps alpha within 0 to 1 and doubles the pulse rate: at speed 10 a
        // pulse takes pi / 10, about 0.31 seconds.
        const float alpha = std::abs(std::sin(static_cast<float>(time.time) * flashSpeed));
        image->SetColor(originalColor.WithAlpha(alpha));
        timer += time.deltaTime;
        return;
    }
    image->SetColor(originalColor);
    SetEnabled(false);
}

}  // namespace greyfen
