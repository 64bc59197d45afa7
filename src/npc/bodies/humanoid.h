#pragma once

#include "engine/scene/schema.h"
#include "npc/npc.h"

#include <glm/vec2.hpp>

namespace greyfen {

class NPCEquipment;
class TradePanel;

/// The body of a human NPC: bots, stalkers, traders and zombies. Online the owner streams its position and
/// the other clients smooth towards it.
class Humanoid : public NPC {
public:
    static void Describe(engine::Schema<Humanoid>& schema);

    /// The last streamed position.
    float currentX = 0;
    float currentY = 0;
    glm::vec2 lastOnlinePos{0, 0};
    /// Its equipment: outfit, loot and, for a trader, the stock.
    engine::Ref<::greyfen::NPCEquipment> NPCEquipment;
    engine::Ref<TradePanel> tradePanel;
};

}  // namespace greyfen
