#pragma once

#include "engine/scene/schema.h"
#include "npc/npc.h"

#include <glm/vec2.hpp>

namespace greyfen {

/// The body of a mutant. Online the owner streams its position and the other clients smooth towards it.
class Beast : public NPC {
public:
    static void Describe(engine::Schema<Beast>& schema);

    glm::vec2 lastOnlinePos{0, 0};
    float currentX = 0;
    float currentY = 0;
};

}  // namespace greyfen
