#pragma once

#include "core/state_machine/state.h"

namespace greyfen {

class Character;
class CharacterStateMachine;

/// A state of the character's movement machine.
class CharacterState : public State {
public:
    ::greyfen::CharacterStateMachine* CharacterStateMachine() const;
    /// The machine's character, or nullptr.
    ::greyfen::Character* Character() const;

protected:
    CharacterState() = default;
    CharacterState(const CharacterState& other) = default;
};

/// Standing: zero velocity, not moving.
class IdleState final : public CharacterState {
public:
    bool IsCorrectState() override;
    void Init() override;
    void UpdateTick() override {}
    void OnFinished() override;
};

/// Walking by the move vector at the move speed, slower when walking backwards with something in hand.
class MoveState final : public CharacterState {
public:
    bool IsCorrectState() override;
    void Init() override;
    void UpdateTick() override;
    void OnFinished() override;

    /// The band of move-vector lengths that means moving: above the first, up to the second.
    float minMaxValue[2] = {0.01f, 1.0f};
    /// The overload message was shown for this push of the stick.
    bool isAlreadyStarted = false;
    float backwardWalkingCoefficient = 0.75f;

private:
    void HoldStill();
    bool finishing_ = false;
};

}  // namespace greyfen
