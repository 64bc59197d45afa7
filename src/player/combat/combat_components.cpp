/*
 * Ties the combat component types and the animator state hooks to the names they are registered
 * under. Components and state hooks go into two separate registries, so each has its own function,
 * and a caller that needs both has to call both.
 */
#include "player/combat/combat_components.h"

#include "engine/animation/state_behaviour.h"
#include "engine/scene/schema.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/bullet.h"
#include "player/combat/camera_shake.h"
#include "player/combat/detector_check.h"
#include "player/combat/dummy.h"
#include "player/combat/is_already_shooting_controller.h"
#include "player/combat/is_not_shooting.h"
#include "player/combat/reticle.h"
#include "player/combat/test_hit_percent.h"
#include "player/combat/weapon_range_visual.h"

namespace greyfen {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
    registry.Register<AccuracyHandler>("AccuracyHandler");
    registry.Register<Reticle>("Reticle");
    registry.Register<CameraShake>("CameraShake");
    registry.Register<WeaponRangeVisual>("WeaponRangeVisual");
    registry.Register<TestHitPercent>("TestHitPercent");
    registry.Register<Dummy>("Dummy");
    registry.Register<Bullet>("Bullet");
    registry.Register<BulletPool>("BulletPool");
    registry.Register<DetectorCheck>("DetectorCheck");
}

// The two hooks write opposite values to the same animator flag, so leaving one out would let the
// flag change in one direction only.
void RegisterCombatStateBehaviours(engine::StateBehaviourRegistry& registry) {
    registry.Register<IsAlreadyShootingController>("IsAlreadyShootingController");
    registry.Register<IsNotShooting>("IsNotShooting");
}

}  // namespace greyfen
