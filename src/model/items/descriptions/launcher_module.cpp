/*
 * Writes a launcher module's card: price, handling and accuracy in two parallel columns, then the
 * weapons it fits in UsedByList. The texts are built afresh on each call, so composing again does
 * not pile up rows.
 */
#include "model/items/launcher_module.h"

#include "core/text/localize.h"
#include "model/items/descriptions/description_rows.h"
#include "model/items/weapon.h"
#include "model/stats/stat_modifier.h"

namespace greyfen {
// A slot composes nothing and leaves the texts as they were.
void LauncherModule::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void LauncherModule::ComposeDescription() {
    using description_rows::Label;
    using description_rows::Number;
    itemDescription = L::Localize("DescWords.Price") + ":\n";
    itemDescriptionValues = "<color=yellow>" + description_rows::Whole(SellPrice) + "</color>\n";
    // A launcher eases handling and costs accuracy: the colours say so whatever the authored signs.
    itemDescription += Label("DescWords.Handling");
    // A module without this modifier shows 0, as ModifierBase returns that for null.
    itemDescriptionValues += "<color=green>+" + Number(description_rows::ModifierBase(WeaponHandling)) + "</color>\n";
    itemDescription += Label("DescWords.Accuracy");
    itemDescriptionValues += "<color=red>" + Number(description_rows::ModifierBase(Accuracy)) + "</color>\n";

    UsedByList = L::Localize("DescWords.Usedin") + "\n\n";
    // Empty entries in UsedBy are skipped.
    for (const auto& weapon : UsedBy)
        if (weapon) UsedByList += "<color=green>" + L::Localize("Weapon." + weapon->artDescKey) + ", ";
}

}  // namespace greyfen
