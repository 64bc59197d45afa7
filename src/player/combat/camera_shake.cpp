#include "player/combat/camera_shake.h"

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace greyfen {

void CameraShake::Describe(engine::Schema<CameraShake>& schema) {
    schema.Optional("virtualCamera", &CameraShake::virtualCamera);
    schema.Optional("amplitudeScale", &CameraShake::amplitudeScale);
}

void CameraShake::OnCreate() {
    // The shake of a game scene loaded anew (as going online loads it) takes over from the one being unloaded.
    if (CameraShake* other = instance_.Get(); other && other != this && !other->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
    if (!virtualCamera) virtualCamera = Owner().GetComponent<engine::Camera>();
}

void CameraShake::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void CameraShake::ShakeCamera(float intensity, float time) {
    Drive(intensity);
    startingIntensity = intensity;
    shakeTimerTotal = time;
    shakeTimer = time;
}

void CameraShake::Update() {
    if (shakeTimer > 0) {
        shakeTimer -= engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : 0.0f;
        const float elapsed = shakeTimerTotal > 0 ? std::clamp(1 - shakeTimer / shakeTimerTotal, 0.0f, 1.0f) : 1.0f;
        Drive(startingIntensity * (1 - elapsed));
        return;
    }
    if (engine::Camera* camera = virtualCamera.Get()) camera->Owner().SetRotation(0);
}

void CameraShake::Drive(float gain) {
    amplitudeGain = gain;
    engine::Camera* camera = virtualCamera.Get();
    if (!camera) return;
    // The camera's own shake decays between frames; this sets it to the wanted gain again each frame.
    camera->Shake(gain * amplitudeScale - camera->ShakeStrength());
}

}  // namespace greyfen
