#pragma once

#include "core/helpers/stored_switch.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Toggle;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class DigitalClock;

/// The shadow object that a caster makes: a copy of the caster's sprite drawn with the shadow material.
class Shadow : public engine::Component {
public:
    static void Describe(engine::Schema<Shadow>& schema) { schema.Optional("SpriteRenderer", &Shadow::SpriteRenderer); }
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;

protected:
    void OnCreate() override;
};

/// The fake sprite shadows of a scene: the shared shadow material, whose direction follows the sun, every
/// shadow made so far and whether they are shown. One a scene, reached through Instance.
class ShadowController : public engine::Component {
public:
    static void Describe(engine::Schema<ShadowController>& schema);

    static ShadowController* Instance() { return instance_.Get(); }

    /// Every shadow made, for switching them all.
    std::vector<engine::Ref<Shadow>> Shadows;
    /// Raised once the sun's direction has been written into the material.
    engine::Event<> SunChanged;
    /// The material all shadows draw with: "_Direction" leans them, "_Height" flattens them.
    std::shared_ptr<engine::Material> ShadowMaterial;
    /// The template of a shadow (its root holds a Shadow).
    std::string ShadowPrefab;
    engine::Ref<DigitalClock> digitalClock;
    bool AreShadowsEnabled = false;

    /// Shows or hides every shadow and remembers the choice for those made later.
    void ToggleShadows(bool isOn);
    /// The sun's direction for the clock's hour (0 without a clock).
    float GetSunDirection() const;
    /// The direction for an hour: -1 late in the morning, -0.5 and 0.5 round noon, 1 in the afternoon, 0
    /// otherwise.
    static float SunDirectionAt(float hours);
    /// Waits for the clock's time, then writes the direction into the material and raises SunChanged.
    engine::Routine SetSun();
    /// Waits, checking every 50 ms, until the clock's time is set.
    engine::Routine WaitForTime();

    static constexpr int kCheckMilliseconds = 50;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ShadowController> instance_;
    engine::SettingsStore* settings_ = nullptr;
    bool duplicate_ = false;
};

/// Casts a shadow: at start it makes one from the controller's template under itself, showing its own
/// sprite, and places it by the sun whenever the sun changes.
class ShadowCaster : public engine::Component {
public:
    static void Describe(engine::Schema<ShadowCaster>& schema);

    engine::Ref<Shadow> shadow;
    glm::vec2 shadowOffset{0, 0};
    /// The transform whose vertical scale stretches the offset; the caster's own object when not authored.
    engine::Ref<engine::SceneObject> parentTransform;
    float heightCoef = 1;

    void CreateShadow();
    /// Places the shadow beside and below the caster by the material's direction and height.
    void SetShadowOffset();
    /// The offset for a sprite h pixels high at p pixels a unit, a vertical scale, direction d and height t.
    static glm::vec2 OffsetFor(float h, float p, float verticalScale, float heightCoef, float d, float t);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    engine::Ref<engine::SpriteRenderer> renderer_;
    bool subscribed_ = false;
};

/// The shadow switch of the settings screen: it shows the stored "IsShadowOn" (off when absent) and applies
/// and stores each change, while the scene has a shadow controller.
class ShadowActivator : public engine::Component {
public:
    static void Describe(engine::Schema<ShadowActivator>& schema);

    static constexpr const char* kKey = "IsShadowOn";

    /// The toggle; the one on the same object when not authored.
    engine::Ref<engine::Toggle> toggle;

    void SetFX(bool isOn);
    void LoadData();
    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value != 0; }

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Settle();
    StoredSwitch stored_{kKey};
};

}  // namespace greyfen
