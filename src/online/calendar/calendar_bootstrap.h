#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The start of the award calendar in the game scene: it asks for the network date once, when it starts;
/// the game clock and the calendar hear the answer.
class CalendarBootstrap final : public engine::Component {
public:
    static void Describe(engine::Schema<CalendarBootstrap>&) {}

protected:
    void Start() override;
};

}  // namespace greyfen
