#include "world/camera/camera_frustrum_culling_extension.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "world/shadows/shadow_controller.h"

#include <algorithm>

namespace greyfen {

void CameraFrustrumCullingExtension::Describe(engine::Schema<CameraFrustrumCullingExtension>& schema) {
    schema.Optional("cullingCamera", &CameraFrustrumCullingExtension::cullingCamera);
    schema.Optional("extraFrustumCullRange", &CameraFrustrumCullingExtension::extraFrustumCullRange);
    schema.Optional("shadowController", &CameraFrustrumCullingExtension::shadowController);
}

void CameraFrustrumCullingExtension::OnCreate() {
    camera_ = Owner().GetComponent<engine::Camera>();
    SetupCullingCamera();
}

void CameraFrustrumCullingExtension::SetupCullingCamera() {
    if (cullingCamera) cullingCamera->Owner().SetActive(false);
}

void CameraFrustrumCullingExtension::LateUpdate() {
    engine::Camera* main = camera_.Get();
    if (!main) return;
    if (!shadowController || !shadowController->AreShadowsEnabled) {
        main->SetCullingMargin(0);
        return;
    }
    float margin = kShadowReach;
    if (engine::Camera* culling = cullingCamera.Get()) {
        culling->SetOrthographicSize(main->OrthographicSize() + kShadowReach);
        margin = culling->OrthographicSize() - main->OrthographicSize();
    }
    // The culling camera's view is larger by the margin up and down and by the margin times the view's width
    // over its height to the sides; one margin all round covers both.
    const glm::vec2 size = main->ViewSize();
    const float aspect = size.y > 0 ? size.x / size.y : 1;
    main->SetCullingMargin(margin * std::max(aspect, 1.0f));
}

}  // namespace greyfen
