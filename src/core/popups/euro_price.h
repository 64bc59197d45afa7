#pragma once

namespace greyfen {

/// Prices in the premium currency. An item's price is a fiftieth of its buy price, in whole units, per unit of
/// its stack; nothing costs less than 10.
namespace EuroPrice {

inline constexpr int kMinimum = 10;

/// maximumStacks x whole part of (buyPrice / 50), at least 10.
int Full(int buyPrice, int maximumStacks);
/// Whole part of salePrice x (buyPrice / 50 x maximumStacks), at least 10.
int Sale(int buyPrice, int maximumStacks, float salePrice);

}  // namespace EuroPrice

}  // namespace greyfen
