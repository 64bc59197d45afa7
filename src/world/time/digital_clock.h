#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

/// The clock of the HUD. For now it only holds the text that shows the time; the running clock, the network
/// time and night and day come later.
class DigitalClock : public engine::Component {
public:
    static void Describe(engine::Schema<DigitalClock>& schema) { schema.Optional("TimeText", &DigitalClock::TimeText); }

    /// The text that shows the time.
    engine::Ref<engine::UiText> TimeText;
};

}  // namespace greyfen
