/*
 * Keeps no record of its item: the first direct child with an icon is the item, so moving an icon
 * to another parent frees the slot at once.
 */
#include "pilot/yard/item_slot.h"

#include "engine/scene/scene_object.h"
#include "pilot/yard/item_icon.h"

namespace yard {

YardIcon* YardSlot::Item() const {
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i)
        if (auto* icon = Owner().Child(i).GetComponent<YardIcon>()) return icon;
    return nullptr;
}

bool YardSlot::Accept(YardIcon& icon) {
    // An icon that is already here is settled again, back to the centre; a different one is
    // refused and left untouched.
    if (YardIcon* held = Item(); held && held != &icon) return false;
    icon.Settle(Owner());
    return true;
}

void YardSlot::OnDrop(const engine::PointerEvent& event) {
    if (!event.dragged) return;
    if (auto* icon = event.dragged->GetComponent<YardIcon>()) Accept(*icon);
}

}  // namespace yard
