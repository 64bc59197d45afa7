#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "npc/states/npc_state_machine.h"

#include <memory>

namespace greyfen {

namespace StatsSystem {
class StatModifier;
}

class SnorkAttack;

/// Drives an armed human bot: it flees when badly hurt, runs while it closes in, and shoots.
class BotStateMachine : public NpcStateMachine {
public:
    static void Describe(engine::Schema<BotStateMachine>& schema);

    engine::Ref<EscapeNpcState> escapeNpcState;
    bool isRunning = false;
    /// Added to the move speed while running.
    std::shared_ptr<StatsSystem::StatModifier> runSpeedModifier;

protected:
    void MakeMoreStates() override;
    void BeforeDecision(float health) override;
    bool OwnDecision(const ITarget* target) override;
    bool HoldsState() const override;
    void Run(bool running) override;
};

/// Drives a jumping mutant: its attack state leaps at far targets, and a jump in preparation holds its state.
class SnorkStateMachine : public NpcStateMachine {
public:
    static void Describe(engine::Schema<SnorkStateMachine>& schema);

    engine::Ref<SnorkAttack> snorkAttack;

    void SyncPatrolPoints() override;

protected:
    void OnCreate() override;
    NpcState& MakeAttackState() override;
    bool PreparingJump() const override;
    bool HoldsState() const override;
    bool MayLeaveCantReach() const override;
};

/// Drives a zombie and every plain melee creature.
class ZombieStateMachine : public NpcStateMachine {
public:
    static void Describe(engine::Schema<ZombieStateMachine>& schema) { schema.Inherit<NpcStateMachine>(); }
};

}  // namespace greyfen
