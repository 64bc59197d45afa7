#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "quests/side_quests/quest_type.h"

#include <memory>
#include <string>

namespace greyfen {

class Fraction;

/// One faction quest, on its own object under the slot that holds it.
class QuestFactions final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestFactions>& schema);

    /// Faction quests share the board quests' kinds and are matched by the kind's name.
    using QuestType = ::greyfen::QuestType;

    /// The faction that gave it; none once its run reference is lost and the save record has not restored it.
    std::shared_ptr<const Fraction> fractionType;
    QuestType questType = QuestType::CreaturesKill;
    std::string questNamekey;
    std::string locationNamekey;
    std::string targetNamekey;
    int currentValue = 0;
    int targetValue = 0;
    /// The name key of items to bring along; empty for none.
    std::string targetItemNamekey;
    int currentItemValue = 0;
    int targetItemValue = 0;
    int rewRubles = 0;
    int rewExp = 0;
};

}  // namespace greyfen
