#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
}

namespace greyfen {

/// The red flash over the screen when the player is hurt: its image jumps to an alpha of 0.6 and fades to
/// nothing at `speed` alpha per second. A new hit restarts the fade.
class ImageFadeOut final : public engine::Component {
public:
    static void Describe(engine::Schema<ImageFadeOut>& schema);

    static constexpr float kStartAlpha = 0.6f;

    /// Stops a running fade and starts a new one.
    void StartFadeOut();
    bool Fading() const { return currentRoutine.Running(); }

    /// The own image, found when created.
    engine::Ref<engine::UiImage> image;
    float speed = 1.8f;

protected:
    void OnCreate() override;
    /// Fades again when the image is still visible.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeOut();

    engine::RoutineHandle currentRoutine;
};

}  // namespace greyfen
