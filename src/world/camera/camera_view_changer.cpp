/*
 * Switches a camera's orthographic size between a near and a far value and glides it there with a
 * tween. Every glide starts in SetIsMin: the button flips the view through ChangeOrto, while the
 * methods that change a size store it first and then go through Reapply. While the component is
 * enabled, GlobalEvents::OnCanShoot makes it work out the far size from the tool in hands and the
 * see distance. OnCreate settles the camera before the first glide, then either publishes the
 * object as the shared instance or destroys it as a duplicate.
 */
#include "world/camera/camera_view_changer.h"

#include "core/events/global_events.h"
#include "engine/animation/sequence.h"
#include "engine/animation/tween_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "model/items/tool.h"
#include "model/items/weapon.h"
#include "model/stats/formula_stat.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {
namespace {

engine::Ref<CameraViewChanger> instance;

/// The camera that draws the screen in a scene: the first one there without a picture of its own.
engine::Camera* ScreenCameraOf(const engine::Scene& scene) {
    for (std::size_t root = 0; root < scene.RootCount(); ++root)
        for (engine::Camera* camera : scene.Root(root).GetComponentsInChildren<engine::Camera>())
            if (!camera->TargetTexture()) return camera;
    return nullptr;
}

}  // namespace

void CameraViewChanger::Describe(engine::Schema<CameraViewChanger>& schema) {
    schema.Optional("camera", &CameraViewChanger::camera);
    schema.Optional("minOrtoSize", &CameraViewChanger::minOrtoSize);
    schema.Optional("maxOrtoSize", &CameraViewChanger::maxOrtoSize);
    schema.Optional("minIcon", &CameraViewChanger::minIcon);
    schema.Optional("maxIcon", &CameraViewChanger::maxIcon);
    schema.Optional("cameraButtonIcon", &CameraViewChanger::cameraButtonIcon);
    schema.Optional("defaultMaxOrtoSize", &CameraViewChanger::defaultMaxOrtoSize);
    schema.Optional("defaultMinOrtoSize", &CameraViewChanger::defaultMinOrtoSize);
    schema.Action("ChangeOrto", &CameraViewChanger::ChangeOrto);
    schema.Action("SetOrtoSizeByWeapon", &CameraViewChanger::SetOrtoSizeByWeapon);
    schema.Action("SetToDefault", &CameraViewChanger::SetToDefault);
    schema.Action("SetMax", &CameraViewChanger::SetMax);
    schema.Action("SetMin", &CameraViewChanger::SetMin);
}

CameraViewChanger* CameraViewChanger::Instance() { return instance.Get(); }
void CameraViewChanger::SetInstance(CameraViewChanger* value) { instance = value; }

void CameraViewChanger::SetIsMin(bool value) {
    isMin = value;
    if (engine::UiImage* icon = cameraButtonIcon.Get()) icon->SetSprite(value ? minIcon : maxIcon);
    // The old glide has to end first, or two of them would write the same camera size. The flag is
    // cleared by hand because a glide killed midway may not reach its closing callback.
    sequence.Kill();
    isAnimated = false;
    engine::Camera* lens = camera.Get();
    // Without a camera the view and the icon have still switched, but nothing glides.
    if (!lens) return;

    auto& tweens = engine::TweenSystem::Of();
    // The tween's functions hold this reference instead of the raw pointer and test it on each
    // call, so a camera destroyed during the glide is not touched.
    const engine::Ref<engine::Camera> target = lens;
    auto& glide = tweens.To<float>(
        *this, [target] { return target ? target->OrthographicSize() : 0.0f; },
        [target](const float& size) {
            if (target) target->SetOrthographicSize(size);
        },
        value ? minOrtoSize : maxOrtoSize, kZoomSeconds);
    glide.SetEase(engine::Ease::quadIn);
    auto& run = tweens.NewSequence(*this);
    run.AppendCallback([this] { isAnimated = true; });
    run.Append(glide);
    run.AppendCallback([this] { isAnimated = false; });
    sequence = run;
}

void CameraViewChanger::Reapply() {
    // The first flip's glide is killed at once by the second, which restores the selected view and
    // aims at the size as it is now.
    SetIsMin(!isMin);
    SetIsMin(!isMin);
}

void CameraViewChanger::ChangeOrto() { SetIsMin(!isMin); }

float CameraViewChanger::FarSizeFor(float range, float seeDistance, float defaultMax) {
    // With a default of 20, range 6 and see distance 5 give 11 x 2.5 - 7 = 20.5, while range 0 and
    // the same see distance give 5.5 and so 20. The default is exceeded once the sum is above
    // 10.8.
    return std::max((range + seeDistance) * 2.5f - 7, defaultMax);
}

void CameraViewChanger::SetOrtoSizeByWeapon() {
    const Character* character = PlayerFactory::LocalCharacter();
    const ActiveTool* hands = character ? character->ActiveTool.Get() : nullptr;
    const auto* tool = hands ? dynamic_cast<const Tool*>(hands->GetItem().get()) : nullptr;
    if (!tool) {
        maxOrtoSize = defaultMaxOrtoSize;
    } else {
        // A tool without a reach of its own (a detector) widens the view by the see distance alone.
        const auto* weapon = dynamic_cast<const Weapon*>(tool);
        const float range = weapon && weapon->RangeStat ? weapon->RangeStat->Value() : 0.0f;
        const PlayerStats* stats = PlayerStats::Instance();
        const float see = stats && stats->SeeDistance() ? stats->SeeDistance()->Value() : 0.0f;
        maxOrtoSize = FarSizeFor(range, see, defaultMaxOrtoSize);
    }
    Reapply();
}

void CameraViewChanger::SetMax(float value) {
    // Holds until SetOrtoSizeByWeapon or SetToDefault overwrites it; the value isn't checked
    // against the near size.
    maxOrtoSize = value;
    Reapply();
}

void CameraViewChanger::SetMin(float value) {
    minOrtoSize = value;
    Reapply();
}

void CameraViewChanger::SetToDefault() {
    minOrtoSize = defaultMinOrtoSize;
    maxOrtoSize = defaultMaxOrtoSize;
    Reapply();
}

void CameraViewChanger::OnCreate() {
    // The zoom sits with its button in the HUD; unless it is given one, it drives the scene's screen camera.
    if (!camera) camera = ScreenCameraOf(Owner().GetScene());
    SetIsMin(true);
    // The zoom of a game scene loaded anew (as going online loads it) takes over from the one being unloaded.
    if (CameraViewChanger* published = Instance();
        published && published != this && !published->Owner().GetScene().Unloading()) {
        // SetIsMin above may already have started a glide for this duplicate, so it is stopped
        // before the object goes.
        sequence.Kill();
        Destroy();
        return;
    }
    SetInstance(this);
}

// A tool change while disabled is missed, and enabling again does not work out the size by itself.
void CameraViewChanger::OnEnable() { GlobalEvents::OnCanShoot.Add(this, &CameraViewChanger::SetOrtoSizeByWeapon); }

void CameraViewChanger::OnDisable() { GlobalEvents::OnCanShoot.Remove(this, &CameraViewChanger::SetOrtoSizeByWeapon); }

void CameraViewChanger::OnDestroy() {
    // A newer changer may have published itself before this one is destroyed, and its entry must
    // stay.
    if (Instance() == this) SetInstance(nullptr);
}

}  // namespace greyfen
