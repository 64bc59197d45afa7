/*
 * Adapts the common NPC state machine to two kinds of fighter. The bot's machine sets a fleeing
 * flag from health, and while that flag and a target exist it overrides the decision with the
 * escape state and a running speed. The snork's machine supplies its own attack state and holds it
 * while a jump is being prepared.
 */
#include "npc/machines/npc_state_machines.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/stats/formula_stat.h"
#include "model/stats/stat_modifier.h"
#include "npc/attacks/snork_attack.h"
#include "npc/npc.h"
#include "npc/states/npc_states.h"
#include "player/stats/base_stats.h"

#include <memory>

namespace greyfen {

// --- Armed bots ---------------------------------------------------------------------------------------------

void BotStateMachine::Describe(engine::Schema<BotStateMachine>& schema) {
    schema.Inherit<NpcStateMachine>();
    schema.Optional("runSpeedModifier", &BotStateMachine::runSpeedModifier);
}

// ConfigureState takes over the new state; escapeNpcState only refers to it, so that OwnDecision
// can switch to it later.
void BotStateMachine::MakeMoreStates() { escapeNpcState = &ConfigureState(std::make_unique<EscapeNpcState>()); }

void BotStateMachine::BeforeDecision(float health) {
    // Between 30 and 40 the flag stays as it is, so a bot that fled keeps fleeing until it has healed.
    if (health < 30)
        npc->SetIsEscaping(true);
    else if (health > 40)
        npc->SetIsEscaping(false);
}

bool BotStateMachine::OwnDecision(const ITarget* target) {
    // Without a target there is nothing to flee from, so the ordinary decision goes ahead even
    // while the flag is set.
    if (!npc->IsEscaping || !target) return false;
    activeState = escapeNpcState.Get();
    SetNewState(escapeNpcState.Get());
    Run(true);
    return true;
}

bool BotStateMachine::HoldsState() const { return npc->IsEscaping; }

void BotStateMachine::Run(bool running) {
    NPC& unit = *npc;
    StatsSystem::FormulaStat* speed = unit.stats ? unit.stats->MoveSpeed() : nullptr;
    engine::Animator* animator = unit.animator.Get();
    if (running) {
        // isRunning keeps the speed modifier from being added twice. A limping bot cannot start to
        // run, yet one already running can still be stopped below.
        if (isRunning || unit.IsLimping) return;
        isRunning = true;
        if (animator) animator->SetBool("IsRunning", true);
        if (speed && runSpeedModifier) speed->AddModifier(runSpeedModifier);
        return;
    }
    // The modifier is removed only after a matching start, so stopping twice changes nothing.
    if (!isRunning) return;
    if (animator) animator->SetBool("IsRunning", false);
    isRunning = false;
    if (speed && runSpeedModifier) speed->RemoveModifier(*runSpeedModifier);
}

// --- Jumping mutants ----------------------------------------------------------------------------------------

void SnorkStateMachine::Describe(engine::Schema<SnorkStateMachine>& schema) {
    schema.Inherit<NpcStateMachine>();
    schema.Optional("snorkAttack", &SnorkStateMachine::snorkAttack);
}

void SnorkStateMachine::SyncPatrolPoints() {
    engine::Log::Debug("Sync patrol points");
    NpcStateMachine::SyncPatrolPoints();
}

void SnorkStateMachine::OnCreate() {
    // The lookup fills only an empty reference and comes before the base step, so snorkAttack is
    // already set while that step runs.
    if (!snorkAttack) snorkAttack = Owner().GetComponent<SnorkAttack>();
    NpcStateMachine::OnCreate();
}

NpcState& SnorkStateMachine::MakeAttackState() { return ConfigureState(std::make_unique<SnorkAttackState>()); }

bool SnorkStateMachine::PreparingJump() const {
    const engine::Animator* animator = npc ? npc->animator.Get() : nullptr;
    // A missing unit or animator counts as not preparing, so the state is not held.
    return animator && animator->GetBool("PreparingForJump");
}

bool SnorkStateMachine::HoldsState() const { return PreparingJump(); }

// Blocked only in mid-jump; without a SnorkAttack the state may always be left.
bool SnorkStateMachine::MayLeaveCantReach() const { return !(snorkAttack && snorkAttack->IsJumping); }

}  // namespace greyfen
