#pragma once

#include "npc/states/npc_state.h"

#include <glm/vec2.hpp>

#include <vector>

namespace greyfen {

/// The state of a creature that walks its round of patrol points.
class PatrolNpcState : public NpcState {
public:
    using NpcState::Init;
    /// Takes the round of points to walk.
    virtual void Init(const std::vector<glm::vec2>& points) = 0;

    /// The point being walked to; a hit sends the NPC towards its hitter by overwriting it.
    glm::vec2 currentPoint{0, 0};

protected:
    PatrolNpcState() = default;
    PatrolNpcState(const PatrolNpcState&) = default;
};

}  // namespace greyfen
