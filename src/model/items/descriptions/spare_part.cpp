#include "model/items/spare_part.h"

#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"

namespace greyfen {
namespace {

const std::string& Origin(const SparePart& part) {
    static const std::string none;
    return part.used.empty() ? none : part.used.front();
}

}  // namespace

void SparePart::ComposeDescription(BaseItemSlot& itemSlot) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    if (Weight != 0) {
        itemDescription += description_rows::Label("DescWords.TotalWeight");
        itemDescriptionValues += description_rows::Kilograms(Weight * static_cast<float>(itemSlot.Amount()));
    }
    itemDescription += description_rows::Label("DescWords.Usedin");
    itemDescriptionValues += "<color=yellow>" + L::Localize(SparePartItemType + "." + Origin(*this)) + "</color>\n";
}

void SparePart::ComposeDescription() {
    itemDescription = description_rows::Label("DescWords.Usedin");
    itemDescriptionValues = "<color=yellow>" + Origin(*this) + "</color>\n";
}

}  // namespace greyfen
