#pragma once

#include "engine/scene/object.h"

namespace greyfen {

class StateMachine;

/// One state of a character's or a creature's state machine. States are data: a machine takes its own copy of
/// each authored state (the copy is a new object with the same settings) and owns it for its whole life; see
/// StateMachine::ConfigureState. A state refers back to its machine by a handle, so it never outlives it
/// unnoticed.
class State : public engine::Object {
public:
    ~State() override = default;
    State& operator=(const State&) = delete;

    virtual ::greyfen::StateMachine* StateMachine() const;
    virtual void SetStateMachine(::greyfen::StateMachine* machine);

    bool IsFinished() const { return isFinished_; }
    /// Stores the flag; setting it to true calls OnFinished at once, every time.
    void SetIsFinished(bool finished);

    /// Whether this state is the right one now.
    virtual bool IsCorrectState() = 0;
    /// Called when the state becomes the current one.
    virtual void Init() = 0;
    /// One step of the state, run by the concrete machine.
    virtual void UpdateTick() = 0;
    /// Called when the state ends, or says that it is done.
    virtual void OnFinished() = 0;

protected:
    State() = default;
    /// A copy is a new object with the settings of the other one.
    State(const State& other);

private:
    engine::Ref<::greyfen::StateMachine> machine_;
    bool isFinished_ = false;
};

}  // namespace greyfen
