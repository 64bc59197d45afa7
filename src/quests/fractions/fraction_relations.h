#pragma once

#include "engine/assets/record_schema.h"

#include <string>
#include <utility>

namespace greyfen {

/// How a faction stands towards one other faction, matched by that faction's name: below 0 it is an enemy.
struct FractionRelations {
    std::string fractionName;
    int relationValue = 0;

    FractionRelations() = default;
    FractionRelations(std::string name, int value) : fractionName(std::move(name)), relationValue(value) {}

    static void Describe(engine::RecordSchema<FractionRelations>& schema) {
        schema.Required("fractionName", &FractionRelations::fractionName);
        schema.Required("relationValue", &FractionRelations::relationValue);
    }

    bool operator==(const FractionRelations&) const = default;
};

}  // namespace greyfen
