/*
 * Enters the yard's components in the shared registry under their class names. The call may be
 * repeated, since a registry that already knows the walker is left as it is.
 */
#include "pilot/yard/yard_components.h"

#include "engine/scene/schema.h"
#include "pilot/yard/facing.h"
#include "pilot/yard/follow_tag.h"
#include "pilot/yard/item_icon.h"
#include "pilot/yard/item_slot.h"
#include "pilot/yard/seeker.h"
#include "pilot/yard/trigger_counter.h"
#include "pilot/yard/walker.h"

namespace yard {

void RegisterYardComponents() {
    auto& registry = engine::ComponentRegistry::Shared();
    // The walker stands for the whole set, so the names must be registered together here: one that
    // is registered apart from the rest does not show in this check.
    if (registry.Find("YardWalker")) return;
    registry.Register<YardWalker>("YardWalker");
    registry.Register<YardTriggerCounter>("YardTriggerCounter");
    registry.Register<YardSlot>("YardSlot");
    registry.Register<YardIcon>("YardIcon");
    registry.Register<YardFollowTag>("YardFollowTag");
    registry.Register<YardSeeker>("YardSeeker");
    registry.Register<YardFacing>("YardFacing");
}

}  // namespace yard
