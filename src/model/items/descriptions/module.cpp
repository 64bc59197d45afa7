/*
 * Writes a module's card: its price, and in UsedByList the weapons that take it. The slot version
 * leaves all three texts untouched.
 */
#include "model/items/module.h"

#include "core/text/localize.h"
#include "model/items/descriptions/description_rows.h"
#include "model/items/weapon.h"

namespace greyfen {

void Module::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Module::ComposeDescription() {
    itemDescription = L::Localize("DescWords.Price") + ":\n";
    itemDescriptionValues = "<color=yellow>" + description_rows::Whole(SellPrice) + "</color>";
    UsedByList = L::Localize("DescWords.Usedin") + " \n \n";
    // Each name is looked up under Weapon. plus the weapon's artDescKey; empty entries are
    // skipped.
    for (const auto& weapon : UsedBy)
        if (weapon) UsedByList += "<color=green>" + L::Localize("Weapon." + weapon->artDescKey) + ", ";
}

}  // namespace greyfen
