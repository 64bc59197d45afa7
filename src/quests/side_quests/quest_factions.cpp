/*
 * Counts the progress of a faction quest and converts it to a JSON record and back, with the
 * faction written as a number rather than by name. Those numbers come from one list shared by the
 * whole process: ToJson adds factions to it, and FromJson looks them up again. ForgetRunReferences
 * empties the list and moves the number range on, after which older records read back without a
 * faction.
 */
#include "quests/side_quests/quest_factions.h"

#include "core/helpers/enum_converter.h"
#include "quests/fractions/fraction.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace greyfen {
namespace {

/// The faction references of this run: a reference is the run's mark plus an index into this list, so that one
/// written by an earlier run never names a faction of this one.
struct RunReferences {
    // The mark is a multiple of 1000, which leaves room for 1000 references above it. A clock
    // count ending in 123456 gives 123456000, so the first faction becomes 123456001 and the
    // second 123456002.
    std::int64_t mark = std::chrono::steady_clock::now().time_since_epoch().count() % 1000000 * 1000;
    // Weak pointers, so the list does not keep a faction alive. Entries are not removed one by
    // one, because a reference depends on its position in the list.
    std::vector<std::weak_ptr<const Fraction>> factions;
};

RunReferences& References() {
    static RunReferences references;
    return references;
}

// A faction already listed gets its old number again; a new one is appended. Expects a faction
// that is not null, since an expired entry also locks to null and would match it.
std::int64_t ReferenceOf(const std::shared_ptr<const Fraction>& faction) {
    RunReferences& run = References();
    for (std::size_t i = 0; i < run.factions.size(); ++i)
        if (run.factions[i].lock() == faction) return run.mark + static_cast<std::int64_t>(i) + 1;
    run.factions.push_back(faction);
    return run.mark + static_cast<std::int64_t>(run.factions.size());
}

// Reverses ReferenceOf: with mark 123456000, reference 123456002 gives index 1. Returns nullptr
// for a number outside the list and for a faction that no longer exists.
std::shared_ptr<const Fraction> FactionOf(std::int64_t reference) {
    RunReferences& run = References();
    const std::int64_t index = reference - run.mark - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(run.factions.size())) return nullptr;
    return run.factions[static_cast<std::size_t>(index)].lock();
}

}  // namespace

void QuestFactions::Describe(engine::Schema<QuestFactions>& schema) {
    schema.Optional("fractionType", &QuestFactions::fractionType);
    schema.Optional("questType", &QuestFactions::questType);
    schema.Optional("questNamekey", &QuestFactions::questNamekey);
    schema.Optional("locationNamekey", &QuestFactions::locationNamekey);
    schema.Optional("targetNamekey", &QuestFactions::targetNamekey);
    schema.Optional("currentValue", &QuestFactions::currentValue);
    schema.Optional("targetValue", &QuestFactions::targetValue);
    schema.Optional("targetItemNamekey", &QuestFactions::targetItemNamekey);
    schema.Optional("currentItemValue", &QuestFactions::currentItemValue);
    schema.Optional("targetItemValue", &QuestFactions::targetItemValue);
    schema.Optional("rewRubles", &QuestFactions::rewRubles);
    schema.Optional("rewExp", &QuestFactions::rewExp);
}

// Looks the kind up in the enumeration's name table; a value not listed there gives an empty
// string.
std::string QuestFactions::TypeName() const {
    for (const auto& [value, name] : engine::EnumNames<QuestType>::values)
        if (value == questType) return name;
    return {};
}

std::string QuestFactions::FactionName() const { return fractionType ? fractionType->fractionName : std::string(); }

bool QuestFactions::CountOne() {
    if (currentValue >= targetValue) return false;
    ++currentValue;
    return true;
}

nlohmann::ordered_json QuestFactions::ToJson() const {
    nlohmann::ordered_json record;
    // A quest without a faction writes null here, which FromJson reads as none.
    record["fractionType"] =
        fractionType ? nlohmann::ordered_json{{"instanceID", ReferenceOf(fractionType)}} : nlohmann::ordered_json();
    record["questType"] = static_cast<int>(questType);
    record["questNamekey"] = questNamekey;
    record["locationNamekey"] = locationNamekey;
    record["targetNamekey"] = targetNamekey;
    record["currentValue"] = currentValue;
    record["targetValue"] = targetValue;
    record["targetItemNamekey"] = targetItemNamekey;
    record["currentItemValue"] = currentItemValue;
    record["targetItemValue"] = targetItemValue;
    record["rewRubles"] = rewRubles;
    record["rewExp"] = rewExp;
    return record;
}

void QuestFactions::FromJson(const nlohmann::json& record) {
    if (!record.is_object()) throw std::runtime_error("a faction quest record is not an object");
    // Cleared first, so unlike the other fields the faction does not keep its value when the key
    // is missing. A malformed or unknown reference also leaves it empty instead of throwing.
    fractionType = nullptr;
    if (const auto found = record.find("fractionType"); found != record.end() && found->is_object())
        if (const auto id = found->find("instanceID"); id != found->end() && id->is_number_integer())
            fractionType = FactionOf(id->get<std::int64_t>());
    if (record.contains("questType"))
        questType = EnumConverter::IntToEnum<QuestType>(record.at("questType").get<int>());
    auto take = [&](const char* key, auto& field) {
        if (record.contains(key)) field = record.at(key).get<std::remove_reference_t<decltype(field)>>();
    };
    take("questNamekey", questNamekey);
    take("locationNamekey", locationNamekey);
    take("targetNamekey", targetNamekey);
    take("currentValue", currentValue);
    take("targetValue", targetValue);
    take("targetItemNamekey", targetItemNamekey);
    take("currentItemValue", currentItemValue);
    take("targetItemValue", targetItemValue);
    take("rewRubles", rewRubles);
    take("rewExp", rewExp);
}

// Quests in memory keep their faction, as they hold it by pointer; their next ToJson hands out a
// new number.
void QuestFactions::ForgetRunReferences() {
    RunReferences& run = References();
    run.factions.clear();
    // Moving the mark puts old numbers below the new range: 123456001 against mark 123457000 gives
    // index -1000, which FactionOf rejects.
    run.mark += 1000;
}

}  // namespace greyfen
