/*
 * Counts the progress of a board quest and converts its fields to a stored JSON record and back.
 * ToJson and FromJson share the same key names, so a key changed in one must change in the other
 * or that field is no longer read back.
 */
#include "quests/side_quests/quest.h"

#include "core/helpers/enum_converter.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace greyfen {

void Quest::Describe(engine::Schema<Quest>& schema) {
    schema.Optional("QuestType", &Quest::questType);
    schema.Optional("QuestNamekey", &Quest::QuestNamekey);
    schema.Optional("CurrentValue", &Quest::CurrentValue);
    schema.Optional("TargetValue", &Quest::TargetValue);
    schema.Optional("TargetNamekey", &Quest::TargetNamekey);
    schema.Optional("LocationNamekey", &Quest::LocationNamekey);
    schema.Optional("rewardMoney", &Quest::rewardMoney);
    schema.Optional("rewardExp", &Quest::rewardExp);
}

// With 2 of 3 counted, one call makes it 3 and returns true, and the next returns false. A target
// of 0 refuses at once.
bool Quest::CountOne() {
    if (CurrentValue >= TargetValue) return false;
    ++CurrentValue;
    return true;
}

nlohmann::ordered_json Quest::ToJson() const {
    nlohmann::ordered_json record;
    // Stored as a number, so renumbering QuestType changes what existing records mean.
    record["QuestType"] = static_cast<int>(questType);
    record["QuestNamekey"] = QuestNamekey;
    record["CurrentValue"] = CurrentValue;
    record["TargetValue"] = TargetValue;
    record["TargetNamekey"] = TargetNamekey;
    record["LocationNamekey"] = LocationNamekey;
    record["rewardMoney"] = rewardMoney;
    record["rewardExp"] = rewardExp;
    return record;
}

void Quest::FromJson(const nlohmann::json& record) {
    if (!record.is_object()) throw std::runtime_error("a quest record is not an object");
    if (record.contains("QuestType"))
        questType = EnumConverter::IntToEnum<QuestType>(record.at("QuestType").get<int>());
    // Fields are assigned one by one, so a throw on a later key leaves the earlier ones already
    // overwritten.
    auto take = [&](const char* key, auto& field) {
        if (record.contains(key)) field = record.at(key).get<std::remove_reference_t<decltype(field)>>();
    };
    take("QuestNamekey", QuestNamekey);
    take("CurrentValue", CurrentValue);
    take("TargetValue", TargetValue);
    take("TargetNamekey", TargetNamekey);
    take("LocationNamekey", LocationNamekey);
    take("rewardMoney", rewardMoney);
    take("rewardExp", rewardExp);
}

}  // namespace greyfen
