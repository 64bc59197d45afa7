#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

/// A fill with its percentage written beside it.
class ProgressionBar : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionBar>& schema);

    /// value from 0 to 1: the fill, and the percentage rounded half to even ("12%" for 0.125).
    void SetFilledAreaPercent(float value);
    /// The text that SetFilledAreaPercent writes for a value.
    static std::string PercentText(float value);

    engine::Ref<engine::UiImage> fillBar;
    engine::Ref<engine::UiText> percent;
};

}  // namespace greyfen
