#include "core/tick/tick_controller.h"

namespace greyfen {

void TickController::Start() { StartRoutine(Beat()); }

// Hiding or destroying ends the routine by itself; switching only the component off must end it too.
void TickController::OnDisable() { StopAllRoutines(); }

engine::Routine TickController::Beat() {
    for (;;) {
        co_await engine::Seconds(1);
        OnTick.Raise();
    }
}

}  // namespace greyfen
