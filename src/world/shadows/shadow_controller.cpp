/*
 * Fakes sun shadows with sprite copies that share one material. ShadowController waits for the
 * clock, writes the sun's direction into the material and raises SunChanged; each subscribed
 * ShadowCaster then reads the direction back and moves its shadow. Casters add the shadows they
 * make to the controller's list, through which it switches them all. ShadowActivator ties the
 * settings toggle to that switch and to the stored choice.
 */
#include "world/shadows/shadow_controller.h"

#include "engine/assets/instantiate.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/toggle.h"
#include "world/time/digital_clock.h"

#include <cmath>

namespace greyfen {

void Shadow::OnCreate() {
    if (!SpriteRenderer) SpriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
}

// The controller.

void ShadowController::Describe(engine::Schema<ShadowController>& schema) {
    schema.Optional("ShadowMaterial", &ShadowController::ShadowMaterial);
    schema.Optional("ShadowPrefab", &ShadowController::ShadowPrefab);
    schema.Optional("digitalClock", &ShadowController::digitalClock);
    schema.Optional("AreShadowsEnabled", &ShadowController::AreShadowsEnabled);
}

void ShadowController::OnCreate() {
    // A live controller keeps its place and the newcomer goes. One that is being destroyed, or
    // whose scene is unloading, gives way, so the next scene's controller can take over before the
    // old one is gone.
    if (ShadowController* live = instance_.Get();
        live && live != this && !live->Destroying() && !live->Owner().GetScene().Unloading()) {
        duplicate_ = true;
        Destroy();
        return;
    }
    instance_ = this;
}

void ShadowController::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
}

void ShadowController::Start() {
    if (duplicate_) return;
    // The player's stored choice holds from the start, before the settings screen is first opened; without one
    // the authored state stays.
    if (settings_ && settings_->HasKey(ShadowActivator::kKey))
        ToggleShadows(ShadowActivator::IntToBool(settings_->GetInt(ShadowActivator::kKey, 0)));
    StartRoutine(SetSun());
}

void ShadowController::OnDestroy() {
    // A controller that has already been replaced must not clear its successor's entry.
    if (instance_.Get() == this) instance_.Reset();
}

void ShadowController::ToggleShadows(bool isOn) {
    AreShadowsEnabled = isOn;
    // Destroyed shadows keep their entry in the list and are skipped here.
    for (const auto& shadow : Shadows)
        if (Shadow* alive = shadow.Get()) alive->Owner().SetActive(isOn);
}

float ShadowController::SunDirectionAt(float hours) {
    // Hour 9 itself gives 0, as this range leaves out its lower end; 11 gives -0.5 and 19 gives 0.
    if (hours > 9 && hours < 11) return -1;
    if (hours >= 11 && hours < 13) return -0.5f;
    if (hours >= 13 && hours < 15) return 0.5f;
    if (hours >= 15 && hours < 19) return 1;
    return 0;
}

float ShadowController::GetSunDirection() const {
    const DigitalClock* clock = digitalClock.Get();
    return clock ? SunDirectionAt(clock->CurrentHours) : 0;
}

engine::Routine ShadowController::WaitForTime() {
    while (true) {
        // Read anew each round, so a clock assigned later is noticed; without one the wait goes on
        // and SetSun does not proceed.
        const DigitalClock* clock = digitalClock.Get();
        if (clock && clock->IsTimeSet) co_return;
        co_await engine::Milliseconds(kCheckMilliseconds);
    }
}

engine::Routine ShadowController::SetSun() {
    co_await WaitForTime();
    // The material is written before the event is raised, because the casters read "_Direction"
    // from it in their handlers.
    if (ShadowMaterial) ShadowMaterial->SetFloat("_Direction", GetSunDirection());
    SunChanged.Raise();
}

// The casters.

void ShadowCaster::Describe(engine::Schema<ShadowCaster>& schema) {
    schema.Optional("shadowOffset", &ShadowCaster::shadowOffset);
    schema.Optional("parentTransform", &ShadowCaster::parentTransform);
    schema.Optional("heightCoef", &ShadowCaster::heightCoef);
}

glm::vec2 ShadowCaster::OffsetFor(float h, float p, float verticalScale, float heightCoef, float d, float t) {
    const float k = std::abs(d) == 0.5f ? 0.9f : 1.05f;
    // For h 351, heightCoef 1 and t 0.8, h / 39 / 4.5 is 2. Direction 0.5 gives (0.9 * 2 - 0.8)
    // cubed, which is 1; -0.5 gives -1, as the odd power keeps the sign; direction 1 gives (2.1 -
    // 0.8) cubed, about 2.2. heightCoef must not be 0 unless d is 0.
    float x = 0;
    if (d > 0)
        x = std::pow(k * (h / (heightCoef * 39) / 4.5f) - t, 3.0f);
    else if (d < 0)
        x = std::pow(t + k * (h / (heightCoef * -39) / 4.5f), 3.0f);
    // A quarter of the sprite's height in units, downwards: 351 pixels at 100 a unit and scale 1
    // give about -0.88. The test on p avoids a division by zero.
    const float y = p > 0 ? h / p * -0.25f * verticalScale : 0;
    return {x, y};
}

void ShadowCaster::OnEnable() { Subscribe(); }

void ShadowCaster::Subscribe() {
    // OnEnable may find no controller yet, so Start tries again; the flag keeps that second try
    // from adding the handler twice.
    if (subscribed_) return;
    if (ShadowController* controller = ShadowController::Instance()) {
        controller->SunChanged.Add(this, &ShadowCaster::SetShadowOffset);
        subscribed_ = true;
    }
}

void ShadowCaster::OnDisable() {
    if (!subscribed_) return;
    if (ShadowController* controller = ShadowController::Instance())
        controller->SunChanged.Remove(this, &ShadowCaster::SetShadowOffset);
    // Cleared even when the controller is gone, so that the next enable can subscribe to a new
    // one.
    subscribed_ = false;
}

void ShadowCaster::Start() {
    // The first sprite among its children (its own included) is the one whose shadow it casts.
    if (auto* renderer = Owner().GetComponentInChildren<engine::SpriteRenderer>()) renderer_ = renderer;
    Subscribe();
    // The caster's renderer must be found before this: the new shadow hangs under the caster and
    // could bring its own renderer into that search.
    CreateShadow();
    // SunChanged may have been raised before this caster subscribed, so it places its shadow once
    // by itself.
    SetShadowOffset();
}

void ShadowCaster::CreateShadow() {
    ShadowController* controller = ShadowController::Instance();
    if (!controller || controller->ShadowPrefab.empty() || shadow) return;
    engine::SceneObject& made = engine::Instantiate(controller->ShadowPrefab, Owner(), Owner().Position());
    made.SetLocalRotation(0);
    Shadow* cast = made.GetComponent<Shadow>();
    if (!cast) {
        engine::Log::Error("{}: the shadow template holds no Shadow", LogName());
        made.Destroy();
        return;
    }
    shadow = cast;
    if (engine::SpriteRenderer* drawn = cast->SpriteRenderer.Get()) {
        if (const engine::SpriteRenderer* own = renderer_.Get()) {
            drawn->SetSprite(own->GetSprite());
            drawn->SetFlipX(own->FlipX());
        }
        // Every shadow draws with the controller's one material, so that turning the sun turns them all.
        if (controller->ShadowMaterial) drawn->SetSharedMaterial(controller->ShadowMaterial);
    }
    controller->Shadows.push_back(shadow);
    // A shadow made while shadows are off starts hidden, as those made before it were hidden.
    if (!controller->AreShadowsEnabled) made.SetActive(false);
}

void ShadowCaster::SetShadowOffset() {
    Shadow* cast = shadow.Get();
    const engine::SpriteRenderer* own = renderer_.Get();
    if (!cast || !own || !own->GetSprite()) return;
    const ShadowController* controller = ShadowController::Instance();
    const engine::Material* material = controller ? controller->ShadowMaterial.get() : nullptr;
    // Without a material both values are 0, and the shadow drops straight down with no sideways
    // shift.
    const float d = material ? material->GetFloat("_Direction") : 0;
    const float t = material ? material->GetFloat("_Height") : 0;
    const engine::Sprite& sprite = *own->GetSprite();
    const engine::SceneObject* scaled = parentTransform ? parentTransform.Get() : &Owner();
    shadowOffset = OffsetFor(static_cast<float>(sprite.rect.h), sprite.pixelsPerUnit,
                             scaled ? scaled->LocalScale().y : 1, heightCoef, d, t);
    cast->Owner().SetPosition(Owner().Position() + shadowOffset);
}

// The setting.

void ShadowActivator::Describe(engine::Schema<ShadowActivator>& schema) {
    schema.Optional("toggle", &ShadowActivator::toggle);
}

void ShadowActivator::Inject(engine::Container& container) { stored_.Inject(container); }

void ShadowActivator::OnCreate() {
    if (!toggle) toggle = Owner().GetComponent<engine::Toggle>();
}

void ShadowActivator::OnEnable() {
    StoredSwitch::Listen(toggle.Get(), this, &ShadowActivator::SetFX);
    LoadData();
}

void ShadowActivator::OnDisable() { StoredSwitch::Unlisten(toggle.Get(), this, &ShadowActivator::SetFX); }

void ShadowActivator::Start() { StartRoutine(Settle()); }

engine::Routine ShadowActivator::Settle() { co_await engine::Milliseconds(500); }

void ShadowActivator::SetFX(bool isOn) {
    ShadowController* controller = ShadowController::Instance();
    // Without a controller the choice is neither applied nor stored.
    if (!controller) return;
    controller->ToggleShadows(isOn);
    stored_.Store(isOn);
}

// Going through SetFX, the loaded value is applied to the shadows and also written back to the
// store.
void ShadowActivator::LoadData() { SetFX(stored_.LoadInto(toggle.Get())); }

}  // namespace greyfen
