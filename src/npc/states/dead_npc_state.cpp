/*
 * Carries out a unit's death in one pass when the dead state is entered, and decides what its
 * spawn zone then does with the body. Init stops the animation, the jump and the movement, turns
 * the body into loot through one of three sync calls, grants experience, and finally hands the
 * unit to its zone. In a room the sync calls go through the network view; offline the same methods
 * are called directly. The pass has no guard of its own against running twice: the state machine's
 * isDead flag provides it.
 */
#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "npc/attacks/snork_attack.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/states/npc_states.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"

namespace greyfen {

DeadNPCState::ZoneEnd DeadNPCState::ZoneEndOf(const NPC& npc) {
    if (npc.IsStalker || !npc.spawnZoneConnectedToNPC) return ZoneEnd::none;
    const bool boss = npc.EntityName == "FleshSwampBig" || npc.EntityName == "SnorkBoss";
    return boss ? ZoneEnd::removal : ZoneEnd::respawn;
}

void DeadNPCState::EndInZone(NPC& npc) {
    // The zone pointer is used just in the two branches that ZoneEndOf picks when the zone
    // reference is set; a unit without a zone ends in the none branch.
    SpawnZone* zone = npc.spawnZoneConnectedToNPC.Get();
    switch (ZoneEndOf(npc)) {
        case ZoneEnd::respawn:
            zone->StartRespawnRoutine(&npc);
            break;
        case ZoneEnd::removal:
            zone->StartDestroyRoutine(&npc);
            break;
        case ZoneEnd::none:
            break;
    }
}

void DeadNPCState::Init() {
    NPC* npc = Npc();
    if (!npc) return;
    if (engine::Animator* animator = npc->animator.Get()) {
        animator->SetBool("isMove", false);
        animator->SetBool("IsDead", true);
    }
    // A creature killed mid-jump neither leaps nor lands its hit.
    if (auto* jumper = npc->Owner().GetComponent<SnorkAttack>()) jumper->EndJump();

    const engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* view = npc->View();
    const bool online = rooms && rooms->InRoom() && view;
    // The body becomes loot by what it wears: a human's outfit, a mutant's trophies, or nothing.
    using Death = void (NPC::*)(const engine::CallInfo&);
    Death death = &NPC::SyncNPCDeath;
    // The name and the member pointer must stay a pair: in a room the method is called by this
    // string, offline through the pointer. Changing one without the other makes the two modes
    // produce different bodies.
    const char* deathCall = "SyncNPCDeath";
    if (npc->Owner().GetComponent<NPCEquipment>()) {
        const bool beast = npc->Owner().GetComponent<BeastEquipment>() != nullptr;
        death = beast ? &NPC::SyncSnorkDeath : &NPC::SyncBotDeath;
        deathCall = beast ? "SyncSnorkDeath" : "SyncBotDeath";
    }
    if (online) {
        view->Call(deathCall, engine::protocol::CallTarget::allBuffered);
        view->Call("SyncTargeted", engine::protocol::CallTarget::allBuffered);
    } else {
        const engine::CallInfo here;
        (npc->*death)(here);
        npc->SyncTargeted(here);
    }

    if (engine::NavAgent* agent = npc->agent.Get()) agent->SetEnabled(false);
    SoundManager::PlaySound(npc->DeathSound);
    if (engine::Rigidbody* body = npc->rigidbody2D.Get()) body->SetType(engine::BodyType::kinematic);

    const StatsSystem::Requirement* health = npc->stats ? npc->stats->Health() : nullptr;
    // A unit without a health stat also gets here, because the machine reads missing health as 0,
    // but its death gives no experience.
    if (health && health->CurrentValue() <= 0) {
        if (online) {
            view->Call("SyncAddExp", engine::protocol::CallTarget::all, npc->LastHittedCharacter);
        } else if (auto* killer = dynamic_cast<Character*>(npc->LastHittedEntity.Get())) {
            if (PlayerStats* stats = killer->Stats()) {
                const float level = npc->stats->Level() ? npc->stats->Level()->Value() : 0;
                stats->AddExp(TruncateToInt(level));
                // A level 4 unit gives 4 experience and 4 * 5 + 100 = 120 weapon experience;
                // without a level stat the amounts are 0 and 100.
                stats->AddWeaponExp(TruncateToInt(level * 5 + 100));
            }
        }
    }
    EndInZone(*npc);
}

}  // namespace greyfen
