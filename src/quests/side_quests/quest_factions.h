#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "quests/side_quests/quest_type.h"

#include <nlohmann/json_fwd.hpp>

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

    /// The name of its kind, by which faction quests are matched.
    std::string TypeName() const;
    /// The faction's name, or "" without one.
    std::string FactionName() const;
    /// Counts one more kill or capture, never past the amount asked for; whether it counted.
    bool CountOne();

    /// The stored record: the fields by name, in their order. The faction is written as a reference that holds
    /// only during this run of the game: after a restart the character's save record names it.
    nlohmann::ordered_json ToJson() const;
    /// Takes the fields of a stored record; a faction reference from another run reads as none. Throws on a
    /// record that is not an object or holds a field of the wrong kind.
    void FromJson(const nlohmann::json& record);

    /// Forgets every faction reference handed out so far, as a new run of the game would.
    static void ForgetRunReferences();
};

}  // namespace greyfen
