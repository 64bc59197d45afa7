/*
 * Builds an attribute from a whole number and writes its value with the modifiers' share as
 * coloured text.
 */
#include "model/stats/attribute.h"

#include "core/text/number_text.h"

#include <fmt/format.h>

#include <cmath>

namespace greyfen::StatsSystem {

Attribute::Attribute(std::string name, int baseValue)
    : ModifiableStat(std::move(name), static_cast<float>(baseValue)) {}

std::string Attribute::GetDescription() const {
    std::string text = fmt::format("<color=white>{}</color>", NumberText(_value));
    const float difference = _value - _baseValue;
    if (difference > 0) text += fmt::format(" <color=green>(+{:.0f})</color>", difference);
    // The minus sign is part of the text, so the number goes in without its own: base 10 and value
    // 7 give (-3).
    if (difference < 0) text += fmt::format(" <color=red>(-{:.0f})</color>", std::fabs(difference));
    return text;
}

}  // namespace greyfen::StatsSystem
