/*
 * Runs the snork's leap as one coroutine and answers the two remote calls it makes in a room.
 * JumpAttack starts Jump, which crouches, moves the body along a straight line frame by frame and
 * then lands a hit. jumpAttackRoutine and IsJumping mark the jump as under way, and ClearJump
 * resets both. Offline, Jump triggers the animation and deals the damage directly; online it sends
 * SyncAttack and later AttackRpcWithStun, whose handlers do that work on the receiving clients.
 */
#include "npc/attacks/snork_attack.h"

#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/physics/collision_matrix.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stun/human_stunned_component.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace greyfen {
namespace {

/// The landing test sees the characters' layer only.
constexpr engine::LayerMask kCharacterMask = 64;

}  // namespace

// The remote names must match the strings that Jump passes to Call.
void SnorkAttack::Describe(engine::Schema<SnorkAttack>& schema) {
    schema.Inherit<NPCAttack>();
    schema.Optional("JumpAttackStartDistance", &SnorkAttack::JumpAttackStartDistance);
    schema.Remote("AttackRpcWithStun", &SnorkAttack::AttackRpcWithStun);
    schema.Remote("SyncAttack", &SnorkAttack::SyncAttack);
}

void SnorkAttack::NoteHit(bool onCharacter) const {
    if (onCharacter)
        engine::Log::Debug("Snork attack 9");
    else
        engine::Log::Debug("Snork attack 10");
}

void SnorkAttack::SetBool(const char* name, bool value) const {
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(name, value);
}

void SnorkAttack::JumpAttack(glm::vec3 targetPosition) {
    // A call during a jump is dropped, so the running jump keeps its first aim.
    if (jumpAttackRoutine.Running()) return;
    jumpAttackRoutine = StartRoutine(Jump(targetPosition));
}

void SnorkAttack::EndJump() {
    if (jumpAttackRoutine.Running()) StopRoutine(jumpAttackRoutine);
    // A stopped coroutine never reaches its own ClearJump, so the flags are reset here.
    ClearJump();
}

void SnorkAttack::ClearJump() {
    jumpAttackRoutine = {};
    if (IsJumping) SetBool("PreparingForJump", false);
    IsJumping = false;
}

engine::Routine SnorkAttack::Jump(glm::vec3 targetPosition) {
    IsJumping = true;
    SetBool("isMove", false);
    SetBool("PreparingForJump", true);
    const glm::vec2 aimedAt(targetPosition);
    const glm::vec2 start = Owner().Position();
    const float distance = glm::distance(start, aimedAt);
    // Standing on the target would divide by zero; the zero direction counts as left, and such a
    // jump ends after the crouch, being no longer than kShortestLeap.
    const glm::vec2 direction = distance > 0.00001f ? (aimedAt - start) / distance : glm::vec2(0, 0);
    const bool right = direction.x > 0;
    if (NPC) NPC->FlipDollInRightSide(right);
    const glm::vec2 aim = aimedAt + 2.0f * direction;

    // start, distance and direction were taken before this wait, so a target that walks off during
    // the crouch is not followed.
    co_await engine::Seconds(kCrouchSeconds);
    SetBool("PreparingForJump", false);
    if (distance <= kShortestLeap || UnitDead()) {
        ClearJump();
        co_return;
    }

    SetBool("isMove", false);
    const bool online = Online();
    const auto* observer = NPC ? NPC->TargetsObserver.Get() : nullptr;
    if (online) {
        // Online the trigger is set by SyncAttack on each client, this one included, so only the
        // offline branch sets it directly.
        if (engine::NetworkView* view = NPC ? NPC->View() : nullptr)
            view->Call("SyncAttack", engine::protocol::CallTarget::all);
    } else if (engine::Animator* animator = Animator.Get()) {
        animator->SetTrigger("Attack");
    }
    // aim already lies 2 past the target, so offline the leap ends 4 past it: from (0, 0) at a
    // target at (10, 0), x = 14. Online the addition below makes that 20 if the target's view is
    // this client's own, else 26.
    glm::vec2 end = aim + 2.0f * direction;
    if (online) {
        // The target may have gone during the crouch: then the far overshoot, and no landing hit below.
        const auto* entity = dynamic_cast<const Entity*>(observer ? observer->CurrentTarget() : nullptr);
        const engine::NetworkView* targetView = entity ? entity->View() : nullptr;
        end += (targetView && targetView->IsMine() ? 6.0f : 12.0f) * direction;
    }

    float elapsed = 0;
    while (elapsed < kLeapSeconds) {
        if (UnitDead()) {
            ClearJump();
            co_return;
        }
        if (NPC) NPC->FlipDollInRightSide(right);
        Owner().SetPosition(start + (end - start) * std::clamp(elapsed / kLeapSeconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
        elapsed += engine::Engine::Current().GetTime().deltaTime;
    }
    // Death during the last awaited frame slips past the loop's check and is caught here, before
    // the landing.
    if (UnitDead()) {
        ClearJump();
        co_return;
    }
    // The loop only shows fractions below 1, so the exact end is set here.
    Owner().SetPosition(end);

    if (NPC)
        if (engine::NavAgent* agent = NPC->agent.Get()) agent->SetDestination(end);
    ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    if (target) {
        if (online) {
            if (engine::NetworkView* view = NPC ? NPC->View() : nullptr)
                view->Call("AttackRpcWithStun", engine::protocol::CallTarget::all, glm::vec3(target->GetPosition(), 0));
        } else if (auto* entity = dynamic_cast<Entity*>(target);
                   entity && glm::distance(target->GetPosition(), Owner().Position()) < kLandingReach) {
            // Offline, a target that stood still is 4 from the landing point, inside kLandingReach
            // of 6.5; one that moved 3 back towards the start is 7 away and escapes.
            DealDamage(entity);
            if (auto* character = dynamic_cast<Character*>(entity);
                character && character == PlayerFactory::LocalCharacter())
                if (auto* stun = character->Owner().GetComponent<HumanStunnedComponent>())
                    stun->GetStunned(kStunSeconds);
        }
    }
    ClearJump();
}

void SnorkAttack::AttackRpcWithStun(glm::vec3 targetPostion, const engine::CallInfo& info) {
    if (!FromController(Owner(), NPC ? NPC->View() : nullptr, info, "AttackRpcWithStun")) return;
    const glm::vec2 point(targetPostion);
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    // The client that drives the snork plays the landing for the whole room, once.
    if (NPC && NPC->IsMine()) SoundManager::PlaySoundWithLocation(AttackSound, glm::vec3(Owner().Position(), 0));
    engine::SceneObject* struck = StruckAt(point, kCharacterMask);
    auto* character = struck ? struck->GetComponent<Character>() : nullptr;
    if (!character) return;
    // Without Stats the damage is 0, but the stun below still follows.
    character->GetDamageRPC(TruncateToInt(Stats ? Stats->Damage : 0), static_cast<int>(DamageType::physical), info);
    if (auto* stun = character->Owner().GetComponent<HumanStunnedComponent>())
        stun->GetStunnedRPC(kStunSeconds, character->View());
}

void SnorkAttack::SyncAttack(const engine::CallInfo& info) {
    if (!FromController(Owner(), NPC ? NPC->View() : nullptr, info, "SyncAttack")) return;
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger("Attack");
}

}  // namespace greyfen
