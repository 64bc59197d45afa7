/*
 * Turns a character's move vector into body velocity and animator parameters. Each state says
 * through IsCorrectState whether the vector's length suits it, prepares itself in Init and, when
 * moving, works out the velocity anew in UpdateTick. The states reach their character through the
 * machine they are bound to, and do nothing to it while there is none. Overweight and the
 * permission to move are read from the local character, not from the state's own.
 */
#include "player/movement/character_state.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_inventory.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/movement/character_state_machine.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <glm/geometric.hpp>

namespace greyfen {
namespace {

// Takes a null character or a missing body without complaint, so the states can pass on
// Character() unchecked.
void SetVelocity(Character* character, glm::vec2 velocity) {
    if (engine::Rigidbody* body = character ? character->rigidbody2D.Get() : nullptr) body->SetVelocity(velocity);
}

void SetMoving(Character* character, bool moving) {
    if (engine::Animator* animator = character ? character->animator.Get() : nullptr)
        animator->SetBool("isMove", moving);
}

bool LocalOverweight() {
    const CharacterInventory* inventory = Character::LocalInventory();
    return inventory && inventory->IsOverweight;
}

bool LocalCanMove() {
    const Character* local = PlayerFactory::LocalCharacter();
    return !local || local->CanMove;
}

// The character's own stats come first; the shared instance is the fallback, and that may be null
// too.
PlayerStats* StatsOf(const Character* character) {
    if (character && character->PlayerStats) return character->PlayerStats.Get();
    return PlayerStats::Instance();
}

void LogOverload() { GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.Overload")); }

}  // namespace

::greyfen::CharacterStateMachine* CharacterState::CharacterStateMachine() const {
    // The cast gives nullptr when there is no machine or it is of another kind, and Character()
    // then returns nullptr as well.
    return dynamic_cast<::greyfen::CharacterStateMachine*>(StateMachine());
}

::greyfen::Character* CharacterState::Character() const {
    const auto* machine = CharacterStateMachine();
    return machine ? machine->Character() : nullptr;
}

// --- Idle ---------------------------------------------------------------------------------------------------

bool IdleState::IsCorrectState() {
    const auto* character = Character();
    return character && glm::length(character->moveVector) == 0;
}

void IdleState::Init() {
    SetVelocity(Character(), {0, 0});
    SetMoving(Character(), false);
}

void IdleState::OnFinished() { SetMoving(Character(), false); }

// --- Move ---------------------------------------------------------------------------------------------------

bool MoveState::IsCorrectState() {
    const auto* character = Character();
    if (!character) return false;
    const float length = glm::length(character->moveVector);
    // The check has a side effect: a stick back at exactly 0 re-arms the overload message. This
    // works while idle too, because the machine asks this state first on each step.
    if (length == 0) isAlreadyStarted = false;
    // A stick held at its rim gives a unit push whose length may round a little above 1: that is a full push.
    constexpr float kRounding = 1e-5f;
    // With the default band 0.01 is still too short and 0.011 counts as moving, while a length of
    // 1.41, as from (1, 1), is refused.
    return length > minMaxValue[0] && length <= minMaxValue[1] + kRounding;
}

void MoveState::HoldStill() {
    auto* character = Character();
    if (!character) return;
    // The vector is cleared along with the velocity, so idle is the right state at the next check
    // unless a new push is written first.
    character->moveVector = {0, 0};
    SetVelocity(character, {0, 0});
}

void MoveState::Init() {
    ::greyfen::Character* character = Character();
    const PlayerStats* stats = StatsOf(character);
    // UpdateTick does not test for death. It follows Init in the same step and gets a velocity of
    // zero from the vector cleared here.
    if ((stats && stats->IsDead) || !LocalCanMove()) {
        HoldStill();
        return;
    }
    // The first step of a push logs the overload and leaves. Later steps of the same push go past
    // this branch without a message, and UpdateTick holds the character still.
    if (LocalOverweight() && !isAlreadyStarted) {
        isAlreadyStarted = true;
        LogOverload();
        return;
    }
    SetMoving(character, true);
    SetIsFinished(false);
}

void MoveState::UpdateTick() {
    ::greyfen::Character* character = Character();
    if (!character) return;
    if (LocalOverweight() || !LocalCanMove()) {
        HoldStill();
        SetMoving(character, false);
        return;
    }
    const PlayerStats* stats = StatsOf(character);
    const glm::vec2 v = character->moveVector;
    const float speed = stats && stats->MoveSpeed() ? stats->MoveSpeed()->Value() : 0.0f;
    engine::Animator* animator = character->animator.Get();
    const ::greyfen::ActiveTool* tool = character->ActiveTool ? character->ActiveTool.Get() : ActiveTool::Singleton();
    const bool handsEmpty = !tool || !tool->GetItem();
    // Read back from the animator, where the end of this method writes it, so a change of
    // direction alters the speed from the next tick on.
    const bool forward = animator && animator->GetBool("Forward");

    // Walking backwards with a weapon whose coefficient is 0.25 gives 0.75 - 0.25 = 0.5; another
    // item gives 0.75, and empty hands keep 1. At speed 4 a full push then moves at 2.
    float factor = 1;
    if (!forward && !handsEmpty) {
        const auto* weapon = dynamic_cast<const Weapon*>(tool->GetItem().get());
        factor = backwardWalkingCoefficient - (weapon ? weapon->backwardWalkingCoefficient : 0.0f);
    }
    if (animator) animator->SetFloat("moveSpeed", glm::length(v) * speed * 0.2f * factor);
    const glm::vec2 velocity{v.x * speed * factor, v.y * speed * factor};
    SetVelocity(character, velocity);

    if (!animator) return;
    const engine::SceneObject* aim = character->AimPoint();
    // The sign of the horizontal distance to the aim point is compared with that of the velocity:
    // aim 2 to the right while moving left is backwards. If either is 0, as when walking straight
    // up or without an aim point, the flag keeps its last value.
    const float d = (aim ? aim->Position().x : character->Owner().Position().x) - character->Owner().Position().x;
    if ((d > 0 && velocity.x > 0) || (d < 0 && velocity.x < 0))
        animator->SetBool("Forward", true);
    else if ((d > 0 && velocity.x < 0) || (d < 0 && velocity.x > 0))
        animator->SetBool("Forward", false);
}

void MoveState::OnFinished() {
    ::greyfen::Character* character = Character();
    SetMoving(character, false);
    SetVelocity(character, {0, 0});
    // Should SetIsFinished call OnFinished in turn, the inner call ends here instead of recursing
    // without end.
    if (finishing_) return;
    finishing_ = true;
    SetIsFinished(true);
    finishing_ = false;
}

}  // namespace greyfen
