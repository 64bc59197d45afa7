#include "model/items/item.h"

namespace greyfen {

void Item::BuyItemForEuro() { BuyAtPrice(EuroPrice()); }

void Item::BuyItemForEuroSale(float sale) { BuyAtPrice(EuroSalePrice(sale)); }

void Item::BuyAtPrice(int price) { (void)price; }

}  // namespace greyfen
