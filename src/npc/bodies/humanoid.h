#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/schema.h"
#include "npc/npc.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>

namespace greyfen {

class NPCEquipment;
class TradePanel;

/// The body of a human NPC: bots, stalkers, traders and zombies. Online the owner streams its position and
/// the other clients smooth towards it.
class Humanoid : public NPC, public engine::StreamObserver {
public:
    static void Describe(engine::Schema<Humanoid>& schema);

    /// The last streamed position.
    float currentX = 0;
    float currentY = 0;
    /// Where the body was shown last frame.
    glm::vec2 lastOnlinePos{0, 0};
    /// Its equipment: outfit, loot and, for a trader, the stock.
    engine::Ref<::greyfen::NPCEquipment> NPCEquipment;
    engine::Ref<TradePanel> tradePanel;

    /// The NPC's faction on this client only.
    void SetFaction(std::shared_ptr<const ::greyfen::Fraction> newFaction);

    void OnStream(engine::NetStream& stream) override;

    /// The way the driver turned the body (true: right), as the arm solvers' flips that its GizmoSpheres
    /// stream tell it; none when no streamed solver is one of the NPC's arm solvers.
    std::optional<bool> DriversFacing() const;

protected:
    /// The smoothing starts where the body is made.
    void OnCreate() override;
    void Update() override;
};

}  // namespace greyfen
