#pragma once

#include "core/state_machine/state_machine.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class Collider;
class NetworkView;
struct NetPlayer;
}  // namespace engine

namespace greyfen {

class AttackNPCState;
class CantReachNpcState;
class DeadNPCState;
class EscapeNpcState;
class FollowNpcState;
class ITarget;
class NPC;
class NpcState;
class PatrolNpcState;
class StunNPCState;

/// Base of the machines that drive the NPCs that fight: armed bots, zombies and snorks derive from it. An NPC
/// without one (a trader, a stalker at the fire) carries its weapon on the body, not in the hands.
///
/// Each physics step, on the client that drives the unit (offline, or the owner of its network view), the
/// machine picks a state from the unit's health, stun, escape flag and current target, and ticks it. The
/// machine owns its states; they keep their fields across re-entries.
class NpcStateMachine : public StateMachine {
public:
    static void Describe(engine::Schema<NpcStateMachine>& schema);
    ~NpcStateMachine() override;

    /// The unit it drives; the NPC of the same object unless authored.
    engine::Ref<NPC> npc;

    engine::Ref<PatrolNpcState> patrolNpcState;
    engine::Ref<FollowNpcState> followNpcState;
    engine::Ref<NpcState> attackNpcState;
    engine::Ref<DeadNPCState> deadNpcState;
    engine::Ref<CantReachNpcState> cantReachNpcState;
    engine::Ref<StunNPCState> stunnedNpcState;
    /// The dead state has been entered (or the unit came to this client already dead).
    bool isDead = false;

    /// Whether any of the colliders belongs to a player's character; the decision step does not use it.
    static bool CheckIfHavePlayer(const std::vector<engine::Collider*>& colliders);
    /// Does nothing; the decision step does not use it.
    void CheckIfPlayerIsAround() {}

    /// Patrol points a zone gives a unit.
    static constexpr int kPatrolPoints = 5;

    /// The decision step of one physics step.
    void HandleBehaviour();
    /// Makes the unit alive again for reuse: "IsDead" off and isDead cleared.
    void ResetAll() override;
    /// Five new patrol points in the unit's spawn zone, rolled by this client; run when a player leaves the
    /// room. Nothing for a unit without a zone.
    virtual void SyncPatrolPoints();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Creates the machine's own attack state.
    virtual NpcState& MakeAttackState();
    /// Creates the states of this kind of machine beyond the common ones.
    virtual void MakeMoreStates() {}
    /// Before the health test: the bot's escape flag.
    virtual void BeforeDecision(float /*health*/) {}
    /// True when the machine took a state of its own this step (the bot's escape) and only ticks it.
    virtual bool OwnDecision(const ITarget* /*target*/) { return false; }
    /// Whether the current state is kept although there is no target (the fleeing bot, the crouching snork).
    virtual bool HoldsState() const { return false; }
    /// Whether a far target is left alone for now (the snork crouching for its leap).
    virtual bool PreparingJump() const { return false; }
    /// Whether the cannot-reach state may give way to the patrol (not while the snork jumps).
    virtual bool MayLeaveCantReach() const { return true; }
    /// The bot runs while it closes in and walks or stands otherwise.
    virtual void Run(bool /*running*/) {}

    engine::Ref<engine::NetworkView> view;

private:
    void OnPlayerLeft(const engine::NetPlayer& player);
    bool Drives() const;
    void Chase(const ITarget& target);
    /// A unit that another client killed: nothing is decided for it.
    void TakeOverTheDead();
};

}  // namespace greyfen
