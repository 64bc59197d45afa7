/*
 * Ties a spare part's own fields to their record names, each as optional, after the fields that it
 * inherits from the item.
 */
#include "model/items/spare_part.h"

namespace greyfen {

void SparePart::Describe(engine::RecordSchema<SparePart>& schema) {
    schema.Inherit<Item>();
    schema.Optional("SparePartItem", &SparePart::SparePartItem);
    schema.Optional("SparePartItemName", &SparePart::SparePartItemName);
    schema.Optional("used", &SparePart::used);
    schema.Optional("SparePartItemCategory", &SparePart::SparePartItemCategory);
    schema.Optional("SparePartItemType", &SparePart::SparePartItemType);
}

}  // namespace greyfen
