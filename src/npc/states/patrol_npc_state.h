#pragma once

#include "npc/states/npc_state.h"

#include <glm/vec2.hpp>

#include <deque>
#include <vector>

namespace greyfen {

/// The idle state of every creature machine: the unit walks its round of points, waits 2 s at each, and
/// starts the round again at its end. A hit overwrites the point being walked to with the hitter's position.
/// A round without points (an NPC placed by a scene, or one that lost its zone) stands still.
class PatrolNpcState : public NpcState {
public:
    PatrolNpcState() = default;
    PatrolNpcState(const PatrolNpcState&) = default;

    /// Takes the round of points to walk and starts it from the first.
    virtual void Init(const std::vector<glm::vec2>& round);

    bool IsCorrectState() override { return true; }
    /// Re-entering keeps the points still queued; an empty queue takes the whole round again.
    void Init() override;
    void UpdateTick() override;
    void OnFinished() override {}

    std::vector<glm::vec2> points;
    std::deque<glm::vec2> pointsToMove;
    /// The point being walked to; a hit sends the NPC towards its hitter by overwriting it.
    glm::vec2 currentPoint{0, 0};
    float waitTime = 2;
    bool isEndPath = true;
    float timer = 0;
    bool isPaused = false;

private:
    /// Takes the point as the one to walk to.
    void Head(glm::vec2 point);

    /// Whether currentPoint is a point to walk to: one of the round, or one that a hit wrote over the one
    /// this state wrote last.
    bool hasPoint_ = false;
    glm::vec2 writtenPoint_{0, 0};
};

}  // namespace greyfen
