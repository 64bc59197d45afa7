#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

/// What an effect shows on the HUD: its icon, a fill for the share of time left and the seconds left.
class EffectElementVisual final : public engine::Component {
public:
    static void Describe(engine::Schema<EffectElementVisual>& schema);

    engine::Ref<engine::UiImage> EffectImage;
    /// Its fill is the share of the effect's time that is left.
    engine::Ref<engine::UiImage> CD;
    /// The whole seconds left; empty once the effect has ended.
    engine::Ref<engine::UiText> Text;
};

}  // namespace greyfen
