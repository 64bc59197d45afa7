/*
 * Measures idleness on the engine's clock: with Timeout at 40, exactly 40 seconds is not yet idle.
 */
#include "online/rooms/idle_checker.h"

#include "engine/scene/engine.h"

namespace greyfen {

bool IdleChecker::IsIdle() const {
    if (!engine::Engine::Exists()) return false;
    return engine::Engine::Current().GetTime().time - lastAction > Timeout;
}

}  // namespace greyfen
