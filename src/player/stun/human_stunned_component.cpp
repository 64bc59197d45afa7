/*
 * Holds the local character still for the length of a stun, then gives control back. GetStunned
 * starts the Stun routine, which turns on the stun animation, locks the character through Allow
 * and unlocks it after the wait. The stunned flag blocks overlapping stuns and tells OnDisable
 * whether there is a lock to lift.
 */
#include "player/stun/human_stunned_component.h"

#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene_object.h"
#include "player/aim/human_aim.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/weapon_shoot.h"
#include "player/spawn/player_factory.h"

namespace greyfen {
namespace {

HumanAim* AimOf(Character& character) { return character.Owner().GetComponentInChildren<HumanAim>(true); }

}  // namespace

void HumanStunnedComponent::GetStunned(float duration) {
    // A stun that arrives during another is dropped, not added: 5 s arriving 2 s into a 3 s stun
    // still ends at 3 s.
    if (stunned) return;
    stunRoutine = StartRoutine(Stun(duration));
}

void HumanStunnedComponent::GetStunnedRPC(float duration, const engine::NetworkView* hitCharacter) {
    // Stun acts on this client's local character, not on hitCharacter, so without the ownership
    // test a hit on someone else would freeze this player.
    if (!hitCharacter || !hitCharacter->IsMine()) return;
    GetStunned(duration);
}

void HumanStunnedComponent::Allow(bool allowed) {
    Character* local = PlayerFactory::LocalCharacter();
    if (!local) return;
    if (auto* aim = AimOf(*local)) aim->SetCanRotate(allowed);
    if (auto* tool = local->ActiveTool.Get())
        if (auto* shooting = tool->WeaponShoot.Get())
            // A reload under way keeps its lock: its own end gives the gun back.
            shooting->canShoot = allowed && !shooting->IsReloading();
    local->CanMove = allowed;
    if (!allowed) local->moveVector = {0, 0};
}

void HumanStunnedComponent::OnDisable() {
    // With no stun running nothing is unlocked, so a movement lock set elsewhere survives the
    // hiding.
    if (!stunned) return;
    stunned = false;
    if (auto* local = PlayerFactory::LocalCharacter())
        if (auto* animation = local->PlayerAnimation.Get()) animation->SetStunAnimation(false);
    Allow(true);
}

engine::Routine HumanStunnedComponent::Stun(float duration) {
    stunned = true;
    Character* local = PlayerFactory::LocalCharacter();
    auto* animation = local ? local->PlayerAnimation.Get() : nullptr;
    if (animation) {
        animation->SetStunAnimation(true);
        animation->SetIsConsumingToFalse();
    }
    if (auto* own = animator.Get()) {
        own->SetBool("IsShooting", false);
        own->SetBool("IsMove", false);
        own->SetBool("Heal", false);
    }
    Allow(false);
    co_await engine::Seconds(duration);
    // Looked up again, because the local character may have gone or been replaced during the wait.
    if (auto* later = PlayerFactory::LocalCharacter())
        if (auto* laterAnimation = later->PlayerAnimation.Get()) laterAnimation->SetStunAnimation(false);
    Allow(true);
    stunned = false;
}

void HumanStunnedComponent::Describe(engine::Schema<HumanStunnedComponent>& schema) {
    schema.Optional("animator", &HumanStunnedComponent::animator);
}

}  // namespace greyfen
