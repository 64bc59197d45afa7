#include "npc/bodies/zombie_npc.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "world/targets/i_interactable.h"

namespace greyfen {

void ZombieNPC::Describe(engine::Schema<ZombieNPC>& schema) { schema.Optional("animator", &ZombieNPC::animator); }

void ZombieNPC::Start() {
    if (engine::Animator* body = animator.Get()) {
        body->SetInt("handsCountOnWeapon", 0);
        body->SetBool("detectorHands", false);
        body->SetBool("IsZombie", true);
    }
    const NPC* npc = Owner().GetComponent<NPC>();
    if (npc && npc->IsDead) return;
    // The death call opens the body to looting again.
    if (auto* equipment = dynamic_cast<IInteractable*>(Owner().GetComponent<NPCEquipment>()))
        equipment->SetNotInterractable(true);
}

}  // namespace greyfen
