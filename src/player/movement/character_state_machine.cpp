/*
 * Drives one character's movement by entering and ticking a state on each physics step. Creation
 * finds the character and makes the two states, Start makes idle current, and FixedUpdate chooses
 * between them from then on. The states read the character back through this machine, so it has to
 * be found before one of them is entered.
 */
#include "player/movement/character_state_machine.h"

#include "engine/scene/scene_object.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/movement/character_state.h"
#include "player/spawn/player_factory.h"

#include <memory>

namespace greyfen {

void CharacterStateMachine::OnCreate() { SetUp(); }

void CharacterStateMachine::SetUp() {
    character_ = Owner().GetComponent<::greyfen::Character>();
    // ConfigureState takes over the new state; the field keeps only the address of what it
    // returns.
    idleState = &ConfigureState(std::make_unique<IdleState>());
    activeState = &ConfigureState(std::make_unique<MoveState>());
}

::greyfen::Character* CharacterStateMachine::Character() const { return character_.Get(); }

CharacterInventory* CharacterStateMachine::charInventory() const { return charInventory_.Get(); }

IdleState* CharacterStateMachine::Idle() const { return dynamic_cast<IdleState*>(idleState.Get()); }

MoveState* CharacterStateMachine::Move() const { return dynamic_cast<MoveState*>(activeState.Get()); }

void CharacterStateMachine::Start() {
    if (const ::greyfen::Character* local = PlayerFactory::LocalCharacter())
        if (const auto* controller = local->InventorySystemController.Get())
            charInventory_ = controller->characterInventory;
    SetNewState(Idle());
}

void CharacterStateMachine::SetNewState(State* newState) {
    if (!newState) return;
    // Binding comes before Init, because Init finds the character through the state's machine.
    newState->SetStateMachine(this);
    SetCurrentState(newState);
    newState->Init();
}

void CharacterStateMachine::FixedUpdate() {
    State* current = CurrentState();
    if (!current) return;
    // A remote copy is moved by what its owner streams, not by this client's stats and stick.
    if (const ::greyfen::Character* character = Character(); character && !character->IsMine()) return;
    // At Start the local character or its inventory controller may not have been there yet, so the
    // search is repeated until it succeeds.
    if (!charInventory_)
        if (const ::greyfen::Character* local = PlayerFactory::LocalCharacter())
            if (const auto* controller = local->InventorySystemController.Get())
                charInventory_ = controller->characterInventory;
    MoveState* move = Move();
    IdleState* idle = Idle();
    // Move is asked first and so wins when the current state is finished and neither fits. With a
    // length of 0.005 and nothing finished, both branches fail and the current state stays.
    if (move && (move->IsCorrectState() || current->IsFinished()))
        SetNewState(move);
    else if (idle && (idle->IsCorrectState() || current->IsFinished()))
        SetNewState(idle);
    // Read again because SetNewState may have replaced the state held in current.
    if (State* now = CurrentState()) now->UpdateTick();
}

}  // namespace greyfen
