#pragma once

#include "engine/scene/object.h"

#include <vector>

namespace greyfen {

class QuestFactionsSlot;
class QuestSlot;

/// What lists the side quests for the player beside the map: the controller hands it both slot lists whenever
/// a quest changes, and it rebuilds its whole text from them.
class QuestTaskList {
public:
    virtual ~QuestTaskList() = default;
    virtual void UpdateAllQuests(const std::vector<engine::Ref<QuestSlot>>& questSlots,
                                 const std::vector<engine::Ref<QuestFactionsSlot>>& questFactionSlots) = 0;
};

}  // namespace greyfen
