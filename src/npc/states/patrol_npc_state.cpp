/*
 * Walks a unit round its points by taking them from a queue that is refilled from the full round
 * when it runs empty. Arrival starts a pause, and the next point is taken once the pause is over.
 */
#include "npc/states/patrol_npc_state.h"

#include "npc/npc.h"

namespace greyfen {

void PatrolNpcState::Head(glm::vec2 point) {
    currentPoint = point;
    // Keeping a second copy shows when currentPoint was written from outside: the two then differ.
    writtenPoint_ = point;
    hasPoint_ = true;
}

void PatrolNpcState::Init(const std::vector<glm::vec2>& round) {
    points = round;
    pointsToMove.clear();
    if (!points.empty()) Head(points.front());
    Init();
    isEndPath = true;
}

void PatrolNpcState::Init() {
    SetIsFinished(false);
    if (pointsToMove.empty()) pointsToMove.assign(points.begin(), points.end());
}

void PatrolNpcState::UpdateTick() {
    const NPC* npc = Npc();
    if (!npc || !npc->IsEnabled) return;
    FaceAlongVelocity();
    if (isEndPath && pointsToMove.empty()) pointsToMove.assign(points.begin(), points.end());
    if (isEndPath && !pointsToMove.empty() && !isPaused) {
        Head(pointsToMove.front());
        pointsToMove.pop_front();
    }
    // A hit writes the hitter's position over the point; without either there is nowhere to go.
    if (currentPoint != writtenPoint_) hasPoint_ = true;
    if (!hasPoint_) {
        SetBool("isMove", false);
        return;
    }
    isEndPath = MoveTo(currentPoint);
    // A unit pushed off its point during the pause walks back first; the time already waited is
    // kept.
    if (!isEndPath) return;
    isPaused = true;
    timer += StepTime();
    if (timer > waitTime) {
        timer = 0;
        isPaused = false;
    }
}

}  // namespace greyfen
