#pragma once

#include "player/stats/base_stats.h"

#include <string>
#include <utility>

namespace testing_support {

/// A unit's stat block with a name and a level only, which is all that its labels read.
class NamedStats final : public greyfen::BaseStats {
public:
    std::string Name() const override { return name; }
    void SetName(std::string value) override { name = std::move(value); }
    greyfen::StatsSystem::Requirement* Health() const override { return nullptr; }
    greyfen::StatsSystem::FormulaStat* SeeDistance() const override { return nullptr; }
    greyfen::StatsSystem::FormulaStat* Regeneration() const override { return nullptr; }
    greyfen::StatsSystem::FormulaStat* MoveSpeed() const override { return nullptr; }
    std::string name;
};

}  // namespace testing_support
