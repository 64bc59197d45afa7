#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen::StatsSystem {

/// How a modifier acts on the running value of a stat. The number is also the modifier's default order, so by
/// default every flat modifier comes first, then the percent-add run, then each percent-mult modifier.
enum class StatModType : int {
    Flat = 100,         ///< adds the value
    PercentAdd = 200,   ///< consecutive ones are summed; the run multiplies by 1 + sum
    PercentMult = 300,  ///< multiplies by 1 + value
};

}  // namespace greyfen::StatsSystem

template <>
struct engine::EnumNames<greyfen::StatsSystem::StatModType> {
    using StatModType = greyfen::StatsSystem::StatModType;
    static constexpr const char* typeName = "StatModType";
    static constexpr std::pair<StatModType, const char*> values[] = {
        {StatModType::Flat, "Flat"},
        {StatModType::PercentAdd, "PercentAdd"},
        {StatModType::PercentMult, "PercentMult"},
    };
};
