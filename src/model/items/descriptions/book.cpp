#include "model/items/book.h"

namespace greyfen {

void Book::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Book::ComposeDescription() {}

}  // namespace greyfen
