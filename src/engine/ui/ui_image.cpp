/*
 * Prepares an image's texture when it comes into view and turns its fields into one draw request.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiImage::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    // An image already enabled gets no new OnEnable, so the new sprite's texture is prepared here.
    if (ActiveAndEnabled()) OnEnable();
}

void UiImage::OnEnable() {
    if (sprite_ && sprite_->texture) sprite_->texture->MakeAheadForShow();
}

void UiImage::SetFillAmount(float amount) {
    // std::clamp would let NaN through.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Paint(UiPainter& painter, const CanvasRect& rect) const {
    UiSpriteDraw draw;
    draw.sprite = sprite_.get();
    draw.rect = rect;
    draw.color = ShownColor();
    draw.type = type_;
    draw.fillMethod = fillMethod_;
    draw.fillOrigin = fillOrigin_;
    // Clamped again because the schema fills the field without the setter.
    draw.fillAmount = type_ == ImageType::filled ? std::clamp(fillAmount_, 0.0f, 1.0f) : 1.0f;
    painter.DrawSprite(draw);
}

}  // namespace engine
