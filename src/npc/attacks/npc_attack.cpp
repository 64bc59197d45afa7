/*
 * Carries out one NPC attack at a time: a start sets a mark and runs a routine, whose melee hit
 * clears the mark again. A hit is a direct call on the target when playing offline, and a remote
 * call to all clients through the target's network view in a room. The death check, the ray test
 * and the hit itself are shared with derived attacks.
 */
#include "npc/attacks/npc_attack.h"

#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "model/items/item_enums.h"
#include "model/stats/requirement.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"

#include <glm/vec3.hpp>

namespace greyfen {

void NPCAttack::Describe(engine::Schema<NPCAttack>& schema) {
    schema.Optional("Animator", &NPCAttack::Animator);
    schema.Optional("Stats", &NPCAttack::Stats);
    schema.Optional("AttackSound", &NPCAttack::AttackSound);
}

void NPCAttack::Start() {
    // Must come before the animator fallback, which reads the unit. References that are already
    // set for the stats and the animator are kept.
    NPC = Owner().GetComponent<::greyfen::NPC>();
    if (!Stats) Stats = Owner().GetComponent<NPCStats>();
    if (!Animator && NPC) Animator = NPC->animator;
}

bool NPCAttack::Online() { return engine::RoomService::Joined() != nullptr; }

bool NPCAttack::UnitDead() const {
    const ::greyfen::NPC* unit = NPC.Get();
    // A missing unit counts as dead too, so a caller can stop without a check of its own.
    if (!unit || unit->Destroying() || unit->IsDead) return true;
    const StatsSystem::Requirement* health = unit->stats ? unit->stats->Health() : nullptr;
    // Health at 0 is enough, even while IsDead is still false; without stats or a health need, the
    // flag alone decides.
    return health && health->CurrentValue() <= 0;
}

void NPCAttack::StartAttackRoutine(Entity* entity) {
    if (attacking_) return;
    // Set before the start: if the routine runs to its first wait at once, DealDamage has already
    // cleared the mark by the time the handle is stored, and setting it afterwards would block
    // later attacks.
    attacking_ = true;
    Attack = StartRoutine(AttackRoutine(entity));
}

// Holds the target as a reference, so one that has gone is read as null, which DealDamage accepts.
engine::Routine NPCAttack::AttackRoutine(engine::Ref<Entity> entity) {
    DealDamage(entity.Get());
    co_await engine::Seconds(0.1);
}

bool NPCAttack::Hit(Entity& entity, float damage, bool online) {
    auto* character = dynamic_cast<Character*>(&entity);
    auto* npc = character ? nullptr : dynamic_cast<::greyfen::NPC*>(&entity);
    if (!character && !npc) return false;
    if (!online) {
        NoteHit(character != nullptr);
        if (character)
            character->GetDamage(damage, DamageType::physical);
        else
            npc->NPCGetDamage(damage, static_cast<int>(WeaponType::Automatic), nullptr);
        return true;
    }
    // Without a view nothing can be sent, so this counts as no hit and DealDamage plays no sound.
    engine::NetworkView* view = entity.View();
    if (!view) return false;
    if (character)
        view->Call("GetDamageRPC", engine::protocol::CallTarget::all, TruncateToInt(damage),
                   static_cast<int>(DamageType::physical));
    else
        view->Call("NPCGetDamageRPC", engine::protocol::CallTarget::all, damage, -1);
    return true;
}

engine::SceneObject* NPCAttack::StruckAt(glm::vec2 point, std::uint32_t mask) const {
    constexpr float kRay = 6;
    auto world = engine::PhysicsSystem::WorldFor(Owner());
    // No world, no hit and a hit without a collider all end as nullptr.
    const auto hit = world ? world->Raycast(point, point, kRay, mask) : std::nullopt;
    return hit && hit->collider ? &hit->collider->Owner() : nullptr;
}

void NPCAttack::DealDamage(Entity* entity) {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger("Attack");
    if (!entity) {
        // Both ways out of this method clear the mark, since StartAttackRoutine refuses to start
        // while it is set.
        ClearAttack();
        return;
    }
    // Without a stat block the hit is still carried out, with a damage of 0.
    const float damage = Stats ? Stats->Damage : 0;
    const bool online = Online();
    if (Hit(*entity, damage, online)) {
        if (online)
            SoundManager::PlaySoundWithLocation(AttackSound, glm::vec3(Owner().Position(), 0));
        else
            SoundManager::PlaySound(AttackSound);
    }
    ClearAttack();
}

}  // namespace greyfen
