#include "model/items/sight_module.h"

namespace greyfen {

void SightModule::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void SightModule::ComposeDescription() {}

std::string SightModule::GetText(float value) {
    (void)value;
    return {};
}

}  // namespace greyfen
