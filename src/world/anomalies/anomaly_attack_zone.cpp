/*
 * Tells a character when it enters or leaves the trigger, passing the damage kind and amount
 * along.
 */
#include "world/anomalies/anomaly_attack_zone.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "world/anomalies/anomaly_base.h"

namespace greyfen {

void AnomalyAttackZone::OnTriggerEnter(engine::Collider& other) { Tell(other, true); }

void AnomalyAttackZone::OnTriggerExit(engine::Collider& other) { Tell(other, false); }

void AnomalyAttackZone::Tell(engine::Collider& other, bool inRange) {
    engine::SceneObject* object = &other.Owner();
    // The collider may sit on a child object, so the rigidbody's owner, when there is one, is
    // searched for the character.
    if (engine::Rigidbody* body = other.AttachedRigidbody()) object = &body->Owner();
    Character* character = object->GetComponent<Character>();
    if (!character) return;
    const AnomalyBase* source = anomaly.Get();
    // Without an anomaly set, the damage counts as physical.
    const DamageType kind = source ? source->DamageType : DamageType::physical;
    character->SetInAnomalyRangeRPC(inRange, static_cast<int>(kind), anomalyDamage);
}

}  // namespace greyfen
