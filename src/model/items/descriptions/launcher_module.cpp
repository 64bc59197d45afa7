#include "model/items/launcher_module.h"

namespace greyfen {

void LauncherModule::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void LauncherModule::ComposeDescription() {}

}  // namespace greyfen
