#include "npc/bodies/humanoid.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "inventory/trade/trade_panel.h"
#include "npc/bodies/smoothing.h"
#include "npc/equipment/npc_equipment.h"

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

void Humanoid::SetFaction(std::shared_ptr<const ::greyfen::Fraction> newFaction) { fraction = std::move(newFaction); }

void Humanoid::Update() {
    const engine::NetworkView* view = View();
    if (!RoomConnected() || !view) return;
    // The owner's states turn the body; a copy turns it the way its streamed position moves.
    if (!view->IsMine())
        if (const auto right = StreamedFacing(Owner().Position(), currentX)) FlipDollInRightSide(*right);
    SmoothStreamedPosition(Owner(), view->IsMine(), engine::Engine::Current().GetTime().deltaTime, lastOnlinePos,
                           currentX, currentY);
}

void Humanoid::OnStream(engine::NetStream& stream) { StreamPosition(stream, Owner().Position(), currentX, currentY); }

}  // namespace greyfen
