#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"

#include <string>

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace greyfen {

/// A circle on the ground that grows for 1 s, then strikes every unit that is inside or enters it for 0.5 s,
/// and goes. Every client runs its own copy; online only the master sends the damage.
class AreaAttack : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<AreaAttack>& schema);

    /// The full-size circle; its scale is where the indicator grows to.
    engine::Ref<engine::SceneObject> mainCircleTransform;
    engine::Ref<engine::SceneObject> indicationCircleTransform;
    /// The damage area, a trigger, off until the strike.
    engine::Ref<engine::Collider> collider;
    std::string attackSound;
    DamageType damageType = DamageType::physical;
    int damage = 0;

    /// The time that a grenade or a lightning waits after starting the area.
    float Duration() const { return duration_; }

    static constexpr float kGrowSeconds = 1;
    static constexpr float kStrikeSeconds = 0.5f;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// Switches the damage area off as the circle appears, before any physics step can see it.
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Strike();
    float duration_ = 1;
};

}  // namespace greyfen
