#pragma once

#include "core/state_machine/state.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace greyfen {

class ITarget;
class NPC;
class NpcStateMachine;

/// Base of the states of a creature's state machine: the walk to a point and the reach of a destination.
/// The machine initialises a state on many steps in a row, so every state's Init and OnFinished bear
/// repetition.
class NpcState : public State {
public:
    /// The destination of a walk of several steps; the zero vector means none.
    glm::vec3 TargetDestionation{0, 0, 0};

    ::greyfen::NpcStateMachine* NpcStateMachine() const;
    /// The unit that the machine drives, or nullptr.
    NPC* Npc() const;

    /// One step towards the position: true (and the state finished) once within 0.1 of it; otherwise the
    /// agent is sent a third of the way there at the unit's move speed and the walk animation runs.
    bool MoveTo(glm::vec2 position);
    /// The shortest leg that MoveTo sends the agent.
    static constexpr float kShortestLeg = 0.1f;
    /// True, clearing the destination, when the unit is within 0.5 of TargetDestionation.
    bool CheckReachedDestination();

protected:
    NpcState() = default;
    NpcState(const NpcState&) = default;

    /// The current target of the unit's enemy observer, or nullptr.
    ITarget* Target() const;
    /// The length of the physics step in which states tick.
    static float StepTime();
    /// The unit's animator values; nothing without an animator.
    void SetBool(std::string_view name, bool value) const;
    /// Turns the doll by the sign of the agent's velocity.
    void FaceAlongVelocity() const;
};

}  // namespace greyfen
