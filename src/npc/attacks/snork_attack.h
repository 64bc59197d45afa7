#pragma once

#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "npc/attacks/npc_attack.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
struct CallInfo;
}

namespace greyfen {

/// The jumping mutant's attack: the plain bite, and the leap: a 1 s crouch, a 0.5 s leap past the target and
/// a landing hit that also stuns the player's character for 2 s. Death ends a jump at once.
class SnorkAttack : public NPCAttack {
public:
    static void Describe(engine::Schema<SnorkAttack>& schema);

    /// From the start of a jump until it ends; the snork's machine reads it.
    bool IsJumping = false;
    engine::RoutineHandle jumpAttackRoutine;
    /// The snork leaps at targets farther than this.
    int JumpAttackStartDistance = 10;

    /// Starts the jump at the position unless one runs.
    void JumpAttack(glm::vec3 targetPosition);
    /// Ends a running jump where it is: no leap or no landing hit.
    void EndJump();

    /// "AttackRpcWithStun", on every client: the landing hit on this client's character standing there.
    void AttackRpcWithStun(glm::vec3 targetPostion, const engine::CallInfo& info);
    /// "SyncAttack", on every client: the leap's animation.
    void SyncAttack(const engine::CallInfo& info);

    /// Crouch before the leap; the leap; its reach past the aim point; the landing hit's reach.
    static constexpr float kCrouchSeconds = 1;
    static constexpr float kLeapSeconds = 0.5f;
    static constexpr float kShortestLeap = 8;
    static constexpr float kLandingReach = 6.5f;
    static constexpr float kStunSeconds = 2;

protected:
    void NoteHit(bool onCharacter) const override;

private:
    engine::Routine Jump(glm::vec3 targetPosition);
    /// The jump's flags back to none (the routine itself has ended or is ending).
    void ClearJump();
    void SetBool(const char* name, bool value) const;
};

}  // namespace greyfen
