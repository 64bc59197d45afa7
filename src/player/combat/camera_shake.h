#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Camera;
}

namespace greyfen {

/// The shake of the following camera after a shot: a gain that fades linearly to nothing over its time.
class CameraShake : public engine::Component {
public:
    engine::Ref<engine::Camera> virtualCamera;
    float shakeTimer = 0;
    float startingIntensity = 0;
    float shakeTimerTotal = 0;
    /// World units of shake per unit of gain: the authored shape of the noise.
    float amplitudeScale = 0.05f;

    /// The scene's one camera shake, or nullptr.
    static CameraShake* Instance() { return instance_.Get(); }

    void ShakeCamera(float intensity, float time);
    /// The gain that drives the camera now.
    float AmplitudeGain() const { return amplitudeGain; }

    static void Describe(engine::Schema<CameraShake>& schema);

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Drive(float gain);

    float amplitudeGain = 0;
    static inline engine::Ref<CameraShake> instance_;
};

}  // namespace greyfen
