/*
 * Defines the kinds of anomaly and pairs each with its text in the engine's EnumNames table. A
 * kind added to the enum needs a pair there too, or a search of the table finds no name.
 */
#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen {

/// The five kinds of anomaly; a spawn zone creates one kind.
enum class AnomalyType {
    Chemical = 0,
    Gravitational = 1,
    Electric = 2,
    Fire = 3,
    Frost = 4,
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::AnomalyType> {
    static constexpr const char* typeName = "AnomalyType";
    static constexpr std::pair<greyfen::AnomalyType, const char*> values[] = {
        {greyfen::AnomalyType::Chemical, "Chemical"}, {greyfen::AnomalyType::Gravitational, "Gravitational"},
        {greyfen::AnomalyType::Electric, "Electric"}, {greyfen::AnomalyType::Fire, "Fire"},
        {greyfen::AnomalyType::Frost, "Frost"},
    };
};
