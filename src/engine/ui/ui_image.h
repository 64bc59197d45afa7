#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/alignment.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_painter.h"

#include <memory>

namespace engine {

/// A sprite stretched over its rectangle, sliced into nine by its border with fixed corners, or filled by a share along
/// a side or round its centre (bars, cooldowns). Without a sprite it is a plain rectangle of its colour.
class UiImage final : public UiGraphic {
public:
    UiImage() : UiGraphic(true) {}

    static void Describe(Schema<UiImage>& schema) {
        schema.Inherit<UiGraphic>();
        schema.Optional("sprite", &UiImage::sprite_);
        schema.Optional("imageType", &UiImage::type_);
        schema.Optional("fillMethod", &UiImage::fillMethod_);
        schema.Optional("fillOrigin", &UiImage::fillOrigin_);
        schema.Optional("fillAmount", &UiImage::fillAmount_);
    }

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    /// From 0 to 1; values outside are held at the nearer end, and a value that is not a number is refused.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Paint(UiPainter& painter, const CanvasRect& rect) const override;

protected:
    /// An image coming into view starts the decoding of its picture, which its first paint then finds done.
    void OnEnable() override;

private:
    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::simple;
    FillMethod fillMethod_ = FillMethod::horizontal;
    FillOrigin fillOrigin_ = FillOrigin::start;
    float fillAmount_ = 1;
};

}  // namespace engine
