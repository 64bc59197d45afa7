#include "model/items/item.h"

#include "model/items/descriptions/description_rows.h"

namespace greyfen {

std::string Item::GetDescription() { return {}; }

void Item::ComposeDescription(BaseItemSlot& itemSlot) {
    (void)itemSlot;
    Item::ComposeDescription();  // the same row in both; a subclass's card must not stand in here
}

void Item::ComposeDescription() {
    itemDescription = description_rows::Label("DescWords.Category");
    itemDescriptionValues = description_rows::CategoryValue(Category);
}

}  // namespace greyfen
