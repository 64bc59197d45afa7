/*
 * Reads authored modifiers from JSON into existing objects, overwriting the fields whose keys are
 * present. The pointer codec makes sure that there is an object and leaves the rest to the value
 * codec.
 */
#include "model/stats/stat_modifier.h"

#include "engine/assets/record_schema.h"

#include <nlohmann/json.hpp>

namespace engine {

using greyfen::StatsSystem::StatModifier;
using greyfen::StatsSystem::StatModifierPtr;
using greyfen::StatsSystem::StatModType;

void FieldCodec<StatModifier>::Read(const nlohmann::json& value, StatModifier& field, FieldReader& reader) {
    if (!value.is_object()) reader.Fail("expected an object");
    for (const auto& [key, entry] : value.items()) {
        KeyedReader keyed(reader, key);
        if (key == "BaseValue") {
            FieldCodec<float>::Read(entry, field.BaseValue, keyed);
        } else if (key == "CurrentValue") {
            FieldCodec<float>::Read(entry, field.CurrentValue, keyed);
        } else if (key == "Type") {
            FieldCodec<StatModType>::Read(entry, field.Type, keyed);
        } else if (key == "Order") {
            FieldCodec<int>::Read(entry, field.Order, keyed);
        } else {
            reader.Fail("unknown key \"" + key + "\"");
        }
    }
    // Runs after the loop, so the position of the keys does not matter: "PercentAdd" alone gives
    // order 200, but with an "Order" of 1 beside it the order stays 1.
    if (value.contains("Type") && !value.contains("Order")) field.Order = static_cast<int>(field.Type);
}

void FieldCodec<StatModifierPtr>::Read(const nlohmann::json& value, StatModifierPtr& field, FieldReader& reader) {
    // An object already held is changed in place, so its other holders see the new values too.
    if (!field) field = std::make_shared<StatModifier>();
    FieldCodec<StatModifier>::Read(value, *field, reader);
}

}  // namespace engine
