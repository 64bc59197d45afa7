#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "quests/side_quests/quest_type.h"

#include <string>

namespace greyfen {

/// One board quest, on its own object under the slot that holds it.
class Quest final : public engine::Component {
public:
    static void Describe(engine::Schema<Quest>& schema);

    QuestType questType = QuestType::CreaturesKill;
    /// "Hunting", "CleanupOnLocation", "ArtifactSearch" or "ExpensiveOrder".
    std::string QuestNamekey;
    int CurrentValue = 0;
    int TargetValue = 0;
    /// The creature's entity name, or the artifact's name key.
    std::string TargetNamekey;
    /// The scene name of a location.
    std::string LocationNamekey;
    /// Rubles; premium currency for an expensive order.
    int rewardMoney = 0;
    int rewardExp = 0;
};

}  // namespace greyfen
