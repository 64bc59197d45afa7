#pragma once

#include "model/stats/attribute.h"
#include "model/stats/modifiable_stat.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace greyfen::StatsSystem {

/// A stat whose base follows a formula of attributes: every change of one of those attributes sets the base to
/// the formula's result and recomputes. The subscriptions are never removed; a formula stat lives as long as
/// its attributes (the listener goes when the formula stat does).
class FormulaStat : public ModifiableStat {
public:
    using Formula = std::function<float()>;

    /// Unnamed; the base is the formula's result at once.
    FormulaStat(Formula formula, std::initializer_list<Attribute*> attributesForSub);
    /// Shows the given base until the first change of one of its attributes; from then on the formula rules.
    FormulaStat(std::string name, float baseValue, Formula formula, std::initializer_list<Attribute*> attributesForSub);

    /// Recomputes the base from the formula whenever the attribute announces a value.
    void SubscribeToAttribute(Attribute& attribute);
    /// Base = formula(), then recomputes.
    void UpdateBaseValue();

private:
    void OnAttributeChanged(ModifiableStat& attribute);

    Formula _formula;
};

}  // namespace greyfen::StatsSystem
