/*
 * Keeps a stat's base equal to a formula's result by listening to the attributes the formula
 * depends on. Null attributes in the constructor lists are skipped.
 */
#include "model/stats/formula_stat.h"

namespace greyfen::StatsSystem {

FormulaStat::FormulaStat(Formula formula, std::initializer_list<Attribute*> attributesForSub) {
    for (Attribute* attribute : attributesForSub)
        if (attribute) SubscribeToAttribute(*attribute);
    _formula = std::move(formula);
    UpdateBaseValue();
}

FormulaStat::FormulaStat(std::string name, float baseValue, Formula formula,
                         std::initializer_list<Attribute*> attributesForSub)
    : ModifiableStat(std::move(name), baseValue) {
    for (Attribute* attribute : attributesForSub)
        if (attribute) SubscribeToAttribute(*attribute);
    _formula = std::move(formula);
    UpdateBaseValue();
    // Has to follow UpdateBaseValue, which would otherwise replace the given base with the
    // formula's result.
    SetBaseValue(baseValue);
}

void FormulaStat::SubscribeToAttribute(Attribute& attribute) {
    attribute.OnStatValueChanged.Add(this, &FormulaStat::OnAttributeChanged);
}

// Calling an empty std::function throws, so a missing formula gives 0.
void FormulaStat::UpdateBaseValue() { SetBaseValue(_formula ? _formula() : 0.0f); }

void FormulaStat::OnAttributeChanged(ModifiableStat&) { UpdateBaseValue(); }

}  // namespace greyfen::StatsSystem
