/*
 * Writes a sight's card: three modifier values and the price, then the weapons it fits. GetText
 * colours the modifier values by sign, and a missing modifier counts as 0. The slot version
 * composes nothing.
 */
#include "model/items/sight_module.h"

#include "core/text/localize.h"
#include "model/items/descriptions/description_rows.h"
#include "model/items/weapon.h"
#include "model/stats/stat_modifier.h"

namespace greyfen {
void SightModule::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void SightModule::ComposeDescription() {
    using description_rows::Label;
    // The first row assigns and the later ones append, which discards the text of an earlier call.
    itemDescription = Label("DescWords.Accuracy");
    itemDescriptionValues = GetText(description_rows::ModifierBase(Accuracy));
    itemDescription += Label("DescWords.Distance");
    itemDescriptionValues += GetText(description_rows::ModifierBase(AdditionalDistance));
    itemDescription += Label("DescWords.Handling");
    itemDescriptionValues += GetText(description_rows::ModifierBase(WeaponHandling));
    itemDescription += L::Localize("DescWords.Price") + ":\n";
    itemDescriptionValues += "<color=yellow>" + description_rows::Whole(SellPrice) + "</color>";

    UsedByList = L::Localize("DescWords.Usedin") + "\n";
    for (const auto& weapon : UsedBy) {
        if (!weapon) continue;
        // Names are localised by artDescKey, but the rusty test below reads itemName, since the
        // key is the same for both.
        const std::string name = L::Localize("Weapon." + weapon->artDescKey);
        // A rusty weapon shares its name with the sound one; the list tells them apart.
        if (weapon->itemName.find("Rusty") != std::string::npos)
            UsedByList += "<color=green>" + L::Localize("DescWords.Rusty") + " " + name + ", ";
        else
            UsedByList += "<color=green>" + name + ", ";
    }
}

std::string SightModule::GetText(float value) {
    // Only a value below 0 is red, so 0 reads as a green +0, unlike description_rows::Signed,
    // which shows it in red.
    if (value < 0) return "<color=red>" + description_rows::Number(value) + "</color>\n";
    return "<color=green>+" + description_rows::Number(value) + "</color>\n";
}

}  // namespace greyfen
