#pragma once

#include "core/state_machine/state_machine.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class Character;
class CharacterInventory;
class IdleState;
class MoveState;

/// The character's movement: idle or moving, chosen afresh every physics step from the length of the move
/// vector (0 is idle, above 0.01 and up to 1 is moving, anything else keeps the current state). A state is
/// entered again on every step in which it is right; no state is ever finished by this machine.
class CharacterStateMachine final : public StateMachine {
public:
    static void Describe(engine::Schema<CharacterStateMachine>&) {}

    /// Binds the state to this machine, makes it current and initialises it; the state that was current is
    /// not finished.
    void SetNewState(State* newState) override;

    ::greyfen::Character* Character() const;
    CharacterInventory* charInventory() const;
    IdleState* Idle() const;
    MoveState* Move() const;

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;

private:
    /// Takes the character of the same object and fresh idle and move states.
    void SetUp();

    engine::Ref<::greyfen::Character> character_;
    engine::Ref<CharacterInventory> charInventory_;
};

}  // namespace greyfen
