/*
 * Places and turns a mutant's body, which one client drives and the others copy. OnStream
 * exchanges the position through currentX and currentY, and Update uses them with lastOnlinePos to
 * smooth a copy's movement.
 */
#include "npc/bodies/beast.h"

#include "engine/animation/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "npc/bodies/smoothing.h"

#include <cmath>

namespace greyfen {

void Beast::Describe(engine::Schema<Beast>& schema) { schema.Inherit<NPC>(); }

// Seeding the streamed and last shown positions with the body's own keeps the smoothing from
// starting at (0, 0).
void Beast::OnCreate() {
    currentX = Owner().Position().x;
    currentY = Owner().Position().y;
    lastOnlinePos = Owner().Position();
    NPC::OnCreate();
}

void Beast::Start() {
    if (auto* found = Owner().GetComponentInChildren<engine::Animator>(true)) animator = found;
    RegisterRegen();
    NPC::Start();
}

void Beast::FlipDollInRightSide(bool isRight) {
    engine::SceneObject* body = doll.Get();
    if (!body) return;
    glm::vec2 scale = body->LocalScale();
    // A negative x scale faces right. Taking the absolute value first makes repeated calls
    // harmless: 1.5 becomes -1.5 and stays so.
    scale.x = isRight ? -std::abs(scale.x) : std::abs(scale.x);
    body->SetLocalScale(scale);
}

void Beast::Update() {
    if (!RoomConnected()) return;
    const engine::NetworkView* view = View();
    // A body without a network view counts as driven here.
    const bool drives = !view || view->IsMine();
    // The owner's states turn the body; a copy turns it the way its streamed position moves.
    if (!drives)
        if (const auto right = StreamedFacing(Owner().Position(), currentX)) FlipDollInRightSide(*right);
    SmoothStreamedPosition(Owner(), drives, engine::Engine::Current().GetTime().deltaTime, lastOnlinePos, currentX,
                           currentY);
}

void Beast::OnStream(engine::NetStream& stream) { StreamPosition(stream, Owner().Position(), currentX, currentY); }

}  // namespace greyfen
