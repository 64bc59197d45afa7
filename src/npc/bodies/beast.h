#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/schema.h"
#include "npc/npc.h"

#include <glm/vec2.hpp>

namespace greyfen {

/// The body of a mutant. Online the owner streams its position and the other clients smooth towards it. Its
/// drawing faces the other way round from a human's, and it regenerates twice a tick.
class Beast : public NPC, public engine::StreamObserver {
public:
    static void Describe(engine::Schema<Beast>& schema);

    /// Where the body was shown last frame.
    glm::vec2 lastOnlinePos{0, 0};
    /// The last streamed position.
    float currentX = 0;
    float currentY = 0;

    /// A beast drawn facing left: its x scale is negative while it faces right.
    void FlipDollInRightSide(bool isRight) override;

    void OnStream(engine::NetStream& stream) override;

protected:
    /// The smoothing starts where the body is made.
    void OnCreate() override;
    /// Takes the first animator of its children and puts the regeneration on the tick a second time.
    void Start() override;
    void Update() override;
};

}  // namespace greyfen
