#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class Camera;
class UiImage;
struct Sprite;
}  // namespace engine

namespace greyfen {

/// How far the game's camera sees: a near and a far view that the camera button switches between, the far
/// one widened by the reach of the weapon in hands and the character's see distance. A change glides the
/// camera's size there in 0.5 s. One per game scene, published in Instance().
class CameraViewChanger final : public engine::Component {
public:
    static void Describe(engine::Schema<CameraViewChanger>& schema);

    /// Seconds that the camera takes to glide to a new size.
    static constexpr float kZoomSeconds = 0.5f;

    engine::Ref<engine::Camera> camera;
    float minOrtoSize = 10;
    float maxOrtoSize = 20;
    std::shared_ptr<const engine::Sprite> minIcon;
    std::shared_ptr<const engine::Sprite> maxIcon;
    engine::Ref<engine::UiImage> cameraButtonIcon;
    /// The far size without a weapon, and the lowest far size.
    float defaultMaxOrtoSize = 20;
    /// The near size that SetToDefault restores.
    float defaultMinOrtoSize = 10;

    /// The changer of the game scene, or nullptr.
    static CameraViewChanger* Instance();
    static void SetInstance(CameraViewChanger* value);

    /// Whether the near view is selected (initially true).
    bool IsMin() const { return isMin; }
    /// Selects the near (true) or far view: sets the button's icon and glides the camera to that size.
    void SetIsMin(bool value);
    /// A zoom glide is running.
    bool IsAnimated() const { return isAnimated; }

    /// Flips between the near and the far view (the camera button).
    void ChangeOrto();
    /// The far size from the tool in the local character's hands; then the current view again.
    void SetOrtoSizeByWeapon();
    void SetMax(float value);
    void SetMin(float value);
    /// Both sizes back to their defaults; then the current view again.
    void SetToDefault();

    /// The far size for a tool of the given range and a see distance: (range + see) x 2.5 - 7, at least the
    /// default far size.
    static float FarSizeFor(float range, float seeDistance, float defaultMax);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Selects the current view again so that the camera glides to its (new) size.
    void Reapply();

    bool isAnimated = false;
    bool isMin = true;
    engine::TweenHandle sequence;
};

}  // namespace greyfen
