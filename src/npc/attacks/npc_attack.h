#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace greyfen {

class Entity;
class NPC;
class NPCStats;

/// The attack of every NPC and the base of the special ones (the snork's leap, the bots' bursts). The attack
/// state decides when and whom; one StartAttackRoutine is one attack, the plain one a single melee hit of the
/// stat block's damage. Online only the client that drives the NPC attacks, and the hit reaches every copy of
/// the target by remote calls.
class NPCAttack : public engine::Component {
public:
    static void Describe(engine::Schema<NPCAttack>& schema);

    engine::Ref<engine::Animator> Animator;
    /// The stat block; its Damage is the hit.
    engine::Ref<NPCStats> Stats;
    std::string AttackSound;
    /// The unit on the same object.
    engine::Ref<::greyfen::NPC> NPC;
    /// The attack routine while one is marked as running.
    engine::RoutineHandle Attack;

    /// Starts one attack on the entity unless one is marked as running.
    void StartAttackRoutine(Entity* entity);
    /// Whether an attack is marked as running.
    bool IsAttacking() const { return attacking_; }
    /// Marks the attack as over, so the next may start.
    void ClearAttack() { attacking_ = false; }
    /// One melee hit on the entity.
    void DealDamage(Entity* entity);

protected:
    void Start() override;

    /// The attack itself: a melee hit, then a short wait.
    virtual engine::Routine AttackRoutine(engine::Ref<Entity> entity);
    /// Whether the unit has died or gone, which ends every attack of it.
    bool UnitDead() const;
    /// Whether this client plays in a room.
    static bool Online();
    /// The hit of a shot or a bite on a player character or an NPC: online by the remote calls to the target's
    /// copies, offline at once. False, with nothing sent, for any other entity.
    bool Hit(Entity& entity, float damage, bool online);
    /// What the hit test of a landing or a shot finds at the point: a ray from the point, along the point taken
    /// as a direction, 6 units long, on the mask's layers; nullptr for nothing.
    engine::SceneObject* StruckAt(glm::vec2 point, std::uint32_t mask) const;
    /// A line for the developer before a hit on a character or an NPC; none for the plain attack.
    virtual void NoteHit(bool /*onCharacter*/) const {}

private:
    bool attacking_ = false;
};

}  // namespace greyfen
