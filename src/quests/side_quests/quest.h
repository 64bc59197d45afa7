#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "quests/side_quests/quest_type.h"

#include <nlohmann/json_fwd.hpp>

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

    /// The count has reached the amount asked for.
    bool IsComplete() const { return CurrentValue >= TargetValue; }
    /// Counts one more, never past the amount asked for; whether it counted.
    bool CountOne();

    /// The stored record: the fields by name, in their order (the kind by its number).
    nlohmann::ordered_json ToJson() const;
    /// Takes the fields of a stored record; keys it does not hold keep their value. Throws on a record that is
    /// not an object or holds a field of the wrong kind.
    void FromJson(const nlohmann::json& record);
};

}  // namespace greyfen
