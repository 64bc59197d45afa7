#include "model/items/weapon.h"

namespace greyfen {

void Weapon::ComposeDescription() {}

void Weapon::ComposeDescription(BaseItemSlot& itemSlot, ModifierValueImage* modifierImage) {
    (void)itemSlot;
    (void)modifierImage;
}

void Weapon::HandleCategoryDescription() {}

}  // namespace greyfen
