/*
 * Switches the engine's global time scale between a slow value and the one remembered in Start.
 * OnCreate settles which copy is published, and only that copy listens to the keys.
 */
#include "ui/developer/slow_motion.h"

#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "ui/developer/developer_mode.h"

namespace greyfen {

void SlowMotion::Describe(engine::Schema<SlowMotion>& schema) {
    schema.Optional("slowMotionTimescale", &SlowMotion::slowMotionTimescale);
    schema.Action("StartSlowMotion", &SlowMotion::StartSlowMotion);
    schema.Action("StopSlowMotion", &SlowMotion::StopSlowMotion);
    schema.Action("ToggleSlowMotion", &SlowMotion::ToggleSlowMotion);
}

void SlowMotion::OnCreate() {
    if (!DeveloperMode::IsOn()) return;
    // The surplus copy is never published, so its OnDestroy returns early and leaves the time
    // scale alone.
    if (instance_ && instance_.Get() != this) {
        Destroy();
        return;
    }
    instance_ = this;
}

void SlowMotion::Start() {
    if (!DeveloperMode::IsOn()) return;
    const engine::Time& time = engine::Engine::Current().GetTime();
    // Whatever scale is in force at this moment is the one that StopSlowMotion restores.
    originalTimescale = time.timeScale;
    originalFixedDeltaTime = engine::Time::fixedDeltaTime;
}

// Before Start has run, the remembered scale is only the default 1, so nothing is restored then.
void SlowMotion::OnDestroy() {
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    // The game must not stay slowed once the tool is gone (the way back to the menu destroys it).
    if (DeveloperMode::IsOn() && Started()) StopSlowMotion();
}

void SlowMotion::StartSlowMotion() {
    if (!DeveloperMode::IsOn()) return;
    engine::Engine::Current().GetTime().timeScale = slowMotionTimescale;
}

void SlowMotion::StopSlowMotion() {
    if (!DeveloperMode::IsOn()) return;
    engine::Engine::Current().GetTime().timeScale = originalTimescale;
}

void SlowMotion::ToggleSlowMotion() {
    // With 1 remembered, the first call slows to 0.1 and the next finds 0.1 and restores 1. The
    // exact comparison works because the stored value itself is written back.
    if (engine::Engine::Current().GetTime().timeScale != originalTimescale)
        StopSlowMotion();
    else
        StartSlowMotion();
}

void SlowMotion::Update() {
    if (!DeveloperMode::IsOn() || instance_.Get() != this) return;
    if (const auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) HandleKeys(*input);
}

void SlowMotion::HandleKeys(const engine::InputSystem& input) {
    if (DeveloperMode::KeyPressed(input, "S")) StartSlowMotion();
    if (DeveloperMode::KeyReleased(input, "A")) StopSlowMotion();
}

}  // namespace greyfen
