#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class InputSystem;
}

namespace greyfen {

/// The developer's slow motion: Ctrl+S slows the game down, releasing A with Ctrl held restores it, and a
/// button may toggle it. One per run: a second copy destroys itself. Only with the developer switch on.
///
/// The engine's physics step is fixed in game time, so slowing stretches it in real time with the rest of
/// the game; the remembered step is kept for the restore all the same.
class SlowMotion final : public engine::Component {
public:
    static void Describe(engine::Schema<SlowMotion>& schema);

    float slowMotionTimescale = 0.1f;
    float originalTimescale = 1;
    float originalFixedDeltaTime = 0.02f;

    /// The published slow motion, or nullptr.
    static SlowMotion* Instance() { return instance_.Get(); }

    void StartSlowMotion();
    void StopSlowMotion();
    /// Restores when the time scale differs from the remembered one, slows otherwise.
    void ToggleSlowMotion();

    /// One frame of the keys; Update calls it.
    void HandleKeys(const engine::InputSystem& input);

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SlowMotion> instance_;
};

}  // namespace greyfen
