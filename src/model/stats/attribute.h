#pragma once

#include "model/stats/modifiable_stat.h"

#include <string>

namespace greyfen::StatsSystem {

/// An attribute of a unit (vitality, strength, ...): a stat whose base is set as a whole number.
class Attribute : public ModifiableStat {
public:
    Attribute(std::string name, int baseValue);

    void UpdateBaseValue(int newBaseValue) { SetBaseValue(static_cast<float>(newBaseValue)); }

    /// The value in white, then the modifiers' share in brackets: green with "+", red with "-".
    std::string GetDescription() const override;
};

}  // namespace greyfen::StatsSystem
