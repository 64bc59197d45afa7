/*
 * Decides at intervals which listed objects are near enough to the camera to stay active. The
 * physics step feeds a timer, and each time it runs over, one pass visits the entries. For each,
 * the rectangle is brought up to date first, then compared with the camera's area, and the result
 * switches the object on or off. While connected the pass still computes everything, but the last
 * step leaves the objects as they are.
 */
#include "world/visuals/occlusion_2d.h"

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "world/locations/passage.h"

namespace greyfen {

void Occlusion2D::ObjectSettings::Describe(engine::RecordSchema<ObjectSettings>& schema) {
    schema.Optional("title", &ObjectSettings::title);
    schema.Optional("object", &ObjectSettings::object);
    schema.Optional("renderer", &ObjectSettings::renderer);
    schema.Optional("sized", &ObjectSettings::sized);
    schema.Optional("center", &ObjectSettings::center);
    schema.Optional("topLeft", &ObjectSettings::topLeft);
    schema.Optional("topRight", &ObjectSettings::topRight);
    schema.Optional("bottomLeft", &ObjectSettings::bottomLeft);
    schema.Optional("bottomRight", &ObjectSettings::bottomRight);
    schema.Optional("right", &ObjectSettings::right);
    schema.Optional("left", &ObjectSettings::left);
    schema.Optional("top", &ObjectSettings::top);
    schema.Optional("bottom", &ObjectSettings::bottom);
    schema.Optional("additiveSize", &ObjectSettings::additiveSize);
    schema.Optional("showBorders", &ObjectSettings::showBorders);
    schema.Optional("drawColor", &ObjectSettings::drawColor);
    schema.Optional("isStatic", &ObjectSettings::isStatic);
}

void Occlusion2D::Describe(engine::Schema<Occlusion2D>& schema) {
    schema.Optional("objects", &Occlusion2D::objects);
    schema.Optional("objectsSettings", &Occlusion2D::objectsSettings);
    schema.Optional("updateRateInSeconds", &Occlusion2D::updateRateInSeconds);
    schema.Optional("additiveSizeAll", &Occlusion2D::additiveSizeAll);
    schema.Optional("overrideAllObjectsSettings", &Occlusion2D::overrideAllObjectsSettings);
    schema.Optional("overridingShowBordersAll", &Occlusion2D::overridingShowBordersAll);
    schema.Optional("overridingDrawColorAll", &Occlusion2D::overridingDrawColorAll);
    schema.Optional("overridingIsStaticAll", &Occlusion2D::overridingIsStaticAll);
    schema.Optional("isInitialized", &Occlusion2D::isInitialized);
    schema.Optional("hasSavedOverridingSettings", &Occlusion2D::hasSavedOverridingSettings);
}

void Occlusion2D::OnCreate() { camera_ = engine::Camera::Main(); }

bool Occlusion2D::Overlaps(const ObjectSettings& setting, glm::vec2 camera, float orthographicSize, float aspect) {
    // Orthographic size times aspect is half the visible width, widened here 6.25 times: size 5
    // and aspect 1.6 give 8, then 50. The height is not widened, so the vertical reach is just the
    // 5.
    const float halfWidth = orthographicSize * aspect * 2.5f * 2.5f;
    // Touching edges count as overlap: with the camera at x = 0 and a half width of 50, a
    // rectangle whose right edge is at -50 is still shown.
    return camera.y + orthographicSize >= setting.bottom && camera.x + halfWidth >= setting.left &&
           camera.y - orthographicSize <= setting.top && camera.x - halfWidth <= setting.right;
}

void Occlusion2D::Refresh(ObjectSettings& setting) const {
    // While the override is on, the entry's own flag is ignored. A static entry keeps its stored
    // edges, so these must already be right when it is loaded.
    const bool isStatic = overrideAllObjectsSettings ? overridingIsStaticAll : setting.isStatic;
    const engine::SceneObject* object = setting.object.Get();
    if (isStatic || !object) return;
    // The centre of everything its object draws, hidden parts too.
    std::optional<engine::WorldRect> bounds;
    // Hidden parts have to count because this component switches objects off itself; a moving
    // object that is off could otherwise not update its rectangle and come back.
    for (const engine::Drawable* drawable : object->GetComponentsInChildren<engine::Drawable>(true))
        if (const auto area = drawable->WorldBounds()) {
            if (!bounds) {
                bounds = *area;
            } else {
                bounds->Include(area->min);
                bounds->Include(area->max);
            }
        }
    // With nothing drawn the previous centre stays, and the edges are rebuilt around it.
    if (bounds) setting.center = (bounds->min + bounds->max) / 2.0f;
    // The size is applied in full to each side: centre 10 and size 3 reach from 7 to 13.
    setting.right = setting.center.x + setting.sized.x;
    setting.left = setting.center.x - setting.sized.x;
    setting.top = setting.center.y + setting.sized.y;
    setting.bottom = setting.center.y - setting.sized.y;
}

void Occlusion2D::UpdateObject(ObjectSettings& setting, bool visible) {
    // Returning before SetActive also means that an object already hidden when the connection is
    // made is not shown again from here.
    if (travel::Connected()) return;
    if (engine::SceneObject* object = setting.object.Get()) object->SetActive(visible);
}

void Occlusion2D::UpdateAll() {
    // Looked up again when the reference is empty, as when no main camera existed at creation or
    // the earlier one has gone.
    if (!camera_) camera_ = engine::Camera::Main();
    const engine::Camera* camera = camera_.Get();
    if (!camera) return;
    const glm::vec2 view = camera->ViewSize();
    // A view of zero height falls back to a square, which avoids dividing by zero.
    const float aspect = view.y > 0 ? view.x / view.y : 1;
    const glm::vec2 at = camera->Owner().Position();
    for (ObjectSettings& setting : objectsSettings) {
        // The default list holds one blank entry, which is passed over here.
        if (!setting.object) continue;
        Refresh(setting);
        UpdateObject(setting, Overlaps(setting, at, camera->OrthographicSize(), aspect));
    }
}

void Occlusion2D::FixedUpdate() {
    timer_ += engine::Time::fixedDeltaTime;
    // The timer must exceed the rate, and the surplus is dropped: with steps of 0.03 s and a rate
    // of 0.1 the pass runs on the fourth step, at 0.12, and counting restarts from 0.
    if (timer_ <= updateRateInSeconds) return;
    timer_ = 0;
    UpdateAll();
}

}  // namespace greyfen
