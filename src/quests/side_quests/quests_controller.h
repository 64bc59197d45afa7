#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace greyfen {

class Artifact;
class NPC;
class QuestFactionsSlot;
class QuestSlot;

/// The board and faction quests of the game scene: it generates them into free slots, counts the kills and
/// captures they ask for, restores them when the scene starts and writes the faction quests into the
/// character's save record.
class QuestsController final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestsController>& schema);

    /// The scene's controller, or nullptr.
    static QuestsController* singleton();

    std::vector<engine::Ref<QuestSlot>> questSlot;
    std::vector<engine::Ref<QuestFactionsSlot>> questFactionsSlot;
    /// Raised after every reported capture.
    engine::Event<> OnAnomalyCaptured;

    void GenerateRandomQuest();
    void GenerateRandomFactionsQuest(NPC* npc, int k);
    void ReceiveAnomalyCaptured(const Artifact& artifact);
};

}  // namespace greyfen
