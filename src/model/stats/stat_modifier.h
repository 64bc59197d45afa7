#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/stats/stat_mod_type.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace greyfen::StatsSystem {

/// One change to a stat. The object is shared: its owner keeps it and adds that very object to a stat's list,
/// and the stat removes it again by identity.
///
/// No constructor sets `CurrentValue`: whoever applies the modifier sets it first (a worn item from its
/// durability, a buff, a zone). Until then it changes nothing.
class StatModifier {
public:
    /// An authored modifier before its fields are read: flat, of the flat order, all values 0.
    StatModifier() = default;
    StatModifier(float value, StatModType type) : StatModifier(value, type, static_cast<int>(type), nullptr) {}
    StatModifier(float value, StatModType type, int order) : StatModifier(value, type, order, nullptr) {}
    StatModifier(float value, StatModType type, engine::Object* source)
        : StatModifier(value, type, static_cast<int>(type), source) {}
    StatModifier(float value, StatModType type, int order, engine::Object* source)
        : BaseValue(value), Type(type), Order(order), Source(source) {}

    float BaseValue = 0;     ///< as authored, or the constructor's value
    float CurrentValue = 0;  ///< the value in force; every computation reads this one
    StatModType Type = StatModType::Flat;
    int Order = static_cast<int>(StatModType::Flat);  ///< sort key within a stat's list
    /// The owner whose modifiers are removed together; reads as unset once that owner is gone.
    engine::Ref<engine::Object> Source;
};

/// A shared modifier, as stats and their owners hold it.
using StatModifierPtr = std::shared_ptr<StatModifier>;

/// A new modifier with the same values, without the source: what an item's copy gets of its template's.
inline StatModifierPtr CopyOf(const StatModifierPtr& source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<StatModifier>(source->BaseValue, source->Type, source->Order);
    copy->CurrentValue = source->CurrentValue;
    return copy;
}

}  // namespace greyfen::StatsSystem

/// Authored as {"BaseValue": 10, "CurrentValue": 10, "Type": "Flat", "Order": 1}; every key is optional and an
/// absent one keeps the value that the field holds already, except that a given "Type" without an "Order"
/// also sets the order to the kind's number.
template <>
struct engine::FieldCodec<greyfen::StatsSystem::StatModifier> {
    static void Read(const nlohmann::json& value, greyfen::StatsSystem::StatModifier& field, FieldReader& reader);
};

/// A shared modifier is authored the same way; an empty pointer first receives a new modifier.
template <>
struct engine::FieldCodec<greyfen::StatsSystem::StatModifierPtr> {
    static void Read(const nlohmann::json& value, greyfen::StatsSystem::StatModifierPtr& field, FieldReader& reader);
};
