/*
 * Moves an NPC's aim point each physics step and keeps the animator's "IsAiming" in line with it.
 * FixedUpdate picks the point from the observer's target or the agent's destination, and PlaceAt
 * moves this object and its SubTarget there together.
 */
#include "npc/bodies/npc_aim_target.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"

namespace greyfen {

void NPCAimTarget::Describe(engine::Schema<NPCAimTarget>& schema) {
    schema.Inherit<AimTarget>();
    schema.Optional("npc", &NPCAimTarget::npc);
}

void NPCAimTarget::OnCreate() {
    if (!npc) npc = Owner().GetComponentInParent<NPC>();
    if (engine::SceneObject* parent = Owner().Parent()) EntityTransform = parent;
}

void NPCAimTarget::SetIsAiming(bool isAiming) {
    const NPC* unit = npc.Get();
    if (engine::Animator* body = unit ? unit->animator.Get() : nullptr) body->SetBool("IsAiming", isAiming);
}

void NPCAimTarget::PlaceAt(glm::vec2 point) {
    if (engine::SceneObject* sub = SubTarget.Get()) sub->SetPosition(point);
    Owner().SetPosition(point);
}

void NPCAimTarget::FixedUpdate() {
    const engine::RoomService* rooms = engine::RoomService::Joined();
    // Offline there is no joined room, so the step goes on.
    if (rooms && !rooms->IsMasterClient()) return;
    const NPC* unit = npc.Get();
    if (!unit) return;
    const engine::Animator* body = unit->animator.Get();
    // The animator's own flag serves as the memory of the last state, so SetIsAiming writes only
    // on a change.
    const bool aiming = body && body->GetBool("IsAiming");
    const auto* observer = unit->TargetsObserver.Get();
    const ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    if (!target || unit->IsEscaping) {
        if (aiming) SetIsAiming(false);
        const engine::NavAgent* walker = unit->agent.Get();
        // With no destination, or with the NPC disabled, the point stays where it was last put.
        if (unit->Enabled() && walker && walker->Destination()) PlaceAt(*walker->Destination());
        return;
    }
    PlaceAt(target->GetPosition());
    if (!aiming) SetIsAiming(true);
}

}  // namespace greyfen
