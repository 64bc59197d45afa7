/*
 * Turns a buy price and a stack size into a whole price, never below kMinimum.
 */
#include "core/popups/euro_price.h"

#include "core/helpers/rounding.h"

#include <algorithm>

namespace greyfen::EuroPrice {

int Full(int buyPrice, int maximumStacks) {
    // The fraction is cut per unit: 175 with a stack of 4 gives 3 x 4 = 12, while Sale at 1.0 cuts
    // last and gives 14.
    const int perUnit = TruncateToInt(static_cast<float>(buyPrice) / 50.0f);
    return std::max(TruncateToInt(static_cast<double>(maximumStacks) * perUnit), kMinimum);
}

int Sale(int buyPrice, int maximumStacks, float salePrice) {
    const float price = salePrice * (static_cast<float>(buyPrice) / 50.0f * static_cast<float>(maximumStacks));
    return std::max(TruncateToInt(price), kMinimum);
}

}  // namespace greyfen::EuroPrice
