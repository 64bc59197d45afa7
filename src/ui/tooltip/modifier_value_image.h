#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_image.h"

namespace greyfen {

/// The five bars of the weapon view in the item tooltip; the weapon's description fills them (1 is full).
class ModifierValueImage final : public engine::Component {
public:
    static void Describe(engine::Schema<ModifierValueImage>& schema) {
        schema.Optional("DamageFillBar", &ModifierValueImage::DamageFillBar);
        schema.Optional("FireRateFillBar", &ModifierValueImage::FireRateFillBar);
        schema.Optional("RangeFillBar", &ModifierValueImage::RangeFillBar);
        schema.Optional("AccuracyFillBar", &ModifierValueImage::AccuracyFillBar);
        schema.Optional("ComfortFillBar", &ModifierValueImage::ComfortFillBar);
    }

    engine::Ref<engine::UiImage> DamageFillBar;
    engine::Ref<engine::UiImage> FireRateFillBar;
    engine::Ref<engine::UiImage> RangeFillBar;
    engine::Ref<engine::UiImage> AccuracyFillBar;
    engine::Ref<engine::UiImage> ComfortFillBar;
};

}  // namespace greyfen
