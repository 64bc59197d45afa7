#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

/// The countdown element of the vigour booster: once enabled it turns the booster on, counts the minutes
/// left down on its fill and text, one a minute, then turns the booster off and removes its own object.
class VisualCDEffect : public engine::Component {
public:
    static void Describe(engine::Schema<VisualCDEffect>& schema);

    engine::Ref<engine::UiImage> CD;
    engine::Ref<engine::UiText> Text;
    /// Seconds the booster lasts.
    float duration = 1200;
    /// The minutes still shown.
    float timeInMinutes = 0;

protected:
    void OnEnable() override;

private:
    engine::Routine Countdown();
};

}  // namespace greyfen
