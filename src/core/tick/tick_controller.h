#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The game's one-second beat: once it has started, it raises OnTick after every second of game time, so the
/// beat pauses while the game is paused. It stops for good when it is disabled, hidden or destroyed; the
/// listeners stay, and hear the next controller that starts.
class TickController final : public engine::Component {
public:
    static void Describe(engine::Schema<TickController>&) {}

    static inline engine::Event<> OnTick;

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Beat();
};

}  // namespace greyfen
