#pragma once

#include "engine/scene/object.h"
#include "npc/states/npc_state.h"

namespace greyfen {

class ITarget;
class NPC;
class SnorkAttack;

/// Walks after the current target; finished once there is none.
class FollowNpcState : public NpcState {
public:
    bool IsCorrectState() override;
    void Init() override {}
    void UpdateTick() override;
    void OnFinished() override {}
};

/// Stands and attacks the current target each time the cooldown has run out. A bot's cooldown follows the
/// fire rate of the weapon in its hands; re-entering keeps the running cooldown.
class AttackNPCState : public NpcState {
public:
    bool IsCorrectState() override { return true; }
    void Init() override;
    void UpdateTick() override;
    void OnFinished() override {}

    /// The pause between attacks of a bot holding a weapon of that fire rate, in whole seconds.
    static float BotCooldown(int fireRate, bool melee);

    float cooldown = 0;
    float cooldownRefresh = 2;
};

/// The jumping mutant's attack: a leap at a target beyond the jump distance every 5 s, a bite up close.
class SnorkAttackState : public NpcState {
public:
    bool IsCorrectState() override { return true; }
    void Init() override;
    void UpdateTick() override;
    void OnFinished() override {}

    float cooldown = 0;
    float cooldownRefresh = 2;
    float ultimateCooldown = 5;
    float ultimateCooldownRefresh = 5;
    engine::Ref<::greyfen::SnorkAttack> snorkAttack;

private:
    void Follow(const ITarget& target);
};

/// The target is out of reach: the unit stands (the machine has stopped its agent) until the target is lost.
class CantReachNpcState : public NpcState {
public:
    bool IsCorrectState() override;
    void Init() override;
    void UpdateTick() override {}
    void OnFinished() override {}
};

/// Held while stunned; the stun itself is the unit's.
class StunNPCState : public NpcState {
public:
    bool IsCorrectState() override { return true; }
    void Init() override {}
    void UpdateTick() override {}
    void OnFinished() override {}
};

/// A hurt bot flees: 20 units straight away from the threat, again and again, or to its first patrol point
/// when no way leads there. The threat stays when the observer loses it.
class EscapeNpcState : public NpcState {
public:
    bool IsCorrectState() override { return true; }
    void Init() override;
    void UpdateTick() override;
    void OnFinished() override {}

    engine::Ref<ITarget> targetToEscapeFrom;
};

/// The whole death of a unit, once: its body becomes loot, it leaves the targets, the death events are raised,
/// the sound plays, the killer gets experience and the zone brings a replacement or removes the body.
class DeadNPCState : public NpcState {
public:
    /// What the unit's spawn zone does with the body: nothing (a stalker, or no zone), a replacement after the
    /// zone's time, or, for the two bosses, only the removal of the body.
    enum class ZoneEnd { none, respawn, removal };
    static ZoneEnd ZoneEndOf(const NPC& npc);
    /// Hands the body to its zone as ZoneEndOf says.
    static void EndInZone(NPC& npc);

    bool IsCorrectState() override { return true; }
    void Init() override;
    void UpdateTick() override {}
    void OnFinished() override {}
};

}  // namespace greyfen
