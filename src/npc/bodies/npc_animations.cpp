/*
 * Sets a human NPC's animator parameters once at start, for the idle pose and the limp, and
 * removes the body some time after its death animation calls Die.
 */
#include "npc/bodies/npc_animations.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "npc/bodies/humanoid.h"
#include "player/character/character.h"

namespace greyfen {

void HumanoidNPCAnimations::Describe(engine::Schema<HumanoidNPCAnimations>& schema) {
    schema.Optional("hasWeapon", &HumanoidNPCAnimations::hasWeapon);
}

void HumanoidNPCAnimations::Start() {
    animator = Owner().GetComponent<engine::Animator>();
    HandleIdleAnimations();
}

void HumanoidNPCAnimations::HandleIdleAnimations() {
    engine::Animator* body = animator.Get();
    if (!body) return;
    body->SetBool("HasWeapon", hasWeapon);
    // IdleIndex is drawn only for an unarmed NPC; an armed one keeps the value it has.
    if (!hasWeapon) body->SetInt("IdleIndex", engine::Random::Shared().Range(0, kIdleCount));
}

void NPCHumanoidAnimation::Describe(engine::Schema<NPCHumanoidAnimation>& schema) {
    schema.Optional("humanoid", &NPCHumanoidAnimation::humanoid);
    schema.Action("PlayStep", &NPCHumanoidAnimation::PlayStep);
    schema.Action("Die", &NPCHumanoidAnimation::Die);
}

void NPCHumanoidAnimation::Start() {
    animator = Owner().GetComponent<engine::Animator>();
    const Humanoid* body = humanoid.Get();
    // The limp is read only here, so a later change of IsLimping does not reach the animator
    // through this component.
    if (body && body->IsLimping)
        if (engine::Animator* animated = animator.Get()) animated->SetBool("IsLimp", true);
}

void NPCHumanoidAnimation::Die() {
    if (Owner().GetComponent<Character>() || !Owner().ActiveInHierarchy()) return;
    // The lambda captures nothing because it is gone before the coroutine resumes; the body is
    // passed as a parameter, and the Ref made from it notices if something else destroys the body
    // during the wait.
    StartRoutine([](engine::SceneObject& body) -> engine::Routine {
        engine::Ref<engine::SceneObject> lying = &body;
        co_await engine::Seconds(kBodySeconds);
        if (engine::SceneObject* still = lying.Get()) still->Destroy();
    }(Owner()));
}

}  // namespace greyfen
