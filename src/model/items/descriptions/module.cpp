#include "model/items/module.h"

namespace greyfen {

void Module::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Module::ComposeDescription() {}

}  // namespace greyfen
