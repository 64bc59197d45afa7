/*
 * Passes a release on this area on as OnDropEvent, without the pointer's data.
 */
#include "inventory/drop_item_area.h"

namespace greyfen {

void DropItemArea::OnDrop(const engine::PointerEvent& event) {
    (void)event;
    OnDropEvent.Raise();
}

}  // namespace greyfen
