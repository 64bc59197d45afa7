#include "model/items/detector.h"

namespace greyfen {

void Detector::ComposeDescription(BaseItemSlot& itemSlot) { (void)itemSlot; }

void Detector::ComposeDescription() {}

}  // namespace greyfen
