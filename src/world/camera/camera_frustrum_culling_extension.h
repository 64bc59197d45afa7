#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Camera;
}

namespace greyfen {

class ShadowController;

/// Widens what the main camera draws while the fake shadows are on, so that the shadows of things just
/// beyond the view still reach into it. The culling camera is a second camera of which only the size is used;
/// its object stays off.
class CameraFrustrumCullingExtension : public engine::Component {
public:
    static void Describe(engine::Schema<CameraFrustrumCullingExtension>& schema);

    /// How much larger the culled area is than the view while the shadows are on, in world units.
    static constexpr float kShadowReach = 5;

    engine::Ref<engine::Camera> cullingCamera;
    /// Authored; nothing reads it.
    float extraFrustumCullRange = 10;
    /// The scene's fake shadows; without it they count as off.
    engine::Ref<ShadowController> shadowController;

    /// Switches the culling camera's object off.
    void SetupCullingCamera();
    /// The main camera, found when created.
    engine::Camera* MainCamera() const { return camera_.Get(); }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace greyfen
