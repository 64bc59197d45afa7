#include "npc/bodies/humanoid.h"

#include "engine/animation/two_bone_ik.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "inventory/trade/trade_panel.h"
#include "npc/bodies/gizmo_sphere.h"
#include "npc/bodies/smoothing.h"
#include "npc/equipment/npc_equipment.h"
#include "world/targets/faction_changes.h"

namespace greyfen {

void Humanoid::Describe(engine::Schema<Humanoid>& schema) {
    schema.Inherit<NPC>();
    schema.Optional("NPCEquipment", &Humanoid::NPCEquipment);
    schema.Optional("tradePanel", &Humanoid::tradePanel);
}

void Humanoid::OnCreate() {
    currentX = Owner().Position().x;
    currentY = Owner().Position().y;
    lastOnlinePos = Owner().Position();
    NPC::OnCreate();
}

void Humanoid::SetFaction(std::shared_ptr<const ::greyfen::Fraction> newFaction) {
    fraction = std::move(newFaction);
    ++FactionChanges();
}

void Humanoid::Update() {
    const engine::NetworkView* view = View();
    if (!RoomConnected() || !view) return;
    // The owner's states turn the body. A copy turns it as the driver's streamed arm solvers say, which also
    // holds while the driver stands and faces its target; without them, the way its streamed position moves.
    if (!view->IsMine()) {
        std::optional<bool> right = DriversFacing();
        if (!right) right = StreamedFacing(Owner().Position(), currentX);
        // Turned only when it faces the other way, so that a body at rest keeps its transforms as they are.
        const engine::SceneObject* body = doll.Get();
        if (right && body && (body->LocalScale().x > 0) != *right) FlipDollInRightSide(*right);
    }
    SmoothStreamedPosition(Owner(), view->IsMine(), engine::Engine::Current().GetTime().deltaTime, lastOnlinePos,
                           currentX, currentY);
}

std::optional<bool> Humanoid::DriversFacing() const {
    for (const GizmoSphere* sphere : Owner().GetComponents<GizmoSphere>()) {
        const engine::TwoBoneIk* solver = sphere->IkHandle.Get();
        if (!solver) continue;
        for (const auto& handle : ikHandlesReversed)
            if (handle.Get() == solver) return solver->Flipped();
        for (const auto& handle : ikHandlesDefault)
            if (handle.Get() == solver) return !solver->Flipped();
    }
    return std::nullopt;
}

void Humanoid::OnStream(engine::NetStream& stream) { StreamPosition(stream, Owner().Position(), currentX, currentY); }

}  // namespace greyfen
