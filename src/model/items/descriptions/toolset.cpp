/*
 * Describes a toolset by its efficiency and, when the local player's craft skill falls short, by
 * the skill it asks for. The tooltip adds the weight of the stack in front; the card leaves it
 * out.
 */
#include "model/items/toolset.h"

#include "core/helpers/rounding.h"
#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"

namespace greyfen {
namespace {

void AppendEfficiency(Toolset& toolset) {
    toolset.itemDescription += L::Localize("DescWords.Efficiency") + ":\n";
    // The shown percentage is a fraction of the whole-number efficiency: 50 gives +20%.
    const float share = static_cast<float>(TruncateToInt(toolset.Efficiency)) * 0.4f;
    toolset.itemDescriptionValues += "<color=yellow>+" + description_rows::Number(share) + "%</color>\n";
    // Too fine a toolset for the character's hands: the requirement stands under the labels.
    if (toolset.Efficiency > description_rows::LocalCraftSkill())
        toolset.itemDescription += L::Localize("DescWords.RequiredSkill") + "\n<color=red>" +
                                   L::Localize("DescWords.Craft") +
                                   " >= " + description_rows::Number(toolset.Efficiency) + "</color>";
}

}  // namespace

void Toolset::ComposeDescription(BaseItemSlot& itemSlot) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    if (Weight != 0) {
        itemDescription += description_rows::Label("DescWords.TotalWeight");
        itemDescriptionValues += description_rows::Kilograms(Weight * static_cast<float>(itemSlot.Amount()));
    }
    AppendEfficiency(*this);
}

void Toolset::ComposeDescription() {
    itemDescription.clear();
    itemDescriptionValues.clear();
    AppendEfficiency(*this);
}

}  // namespace greyfen
