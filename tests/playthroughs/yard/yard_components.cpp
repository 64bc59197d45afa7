/*
 * Adds the yard's components to the shared component registry, each under its own class name as
 * the key.
 */
#include "playthroughs/yard/yard_components.h"

#include "engine/scene/schema.h"
#include "playthroughs/yard/follow_tag.h"
#include "playthroughs/yard/item_icon.h"
#include "playthroughs/yard/item_slot.h"
#include "playthroughs/yard/seeker.h"
#include "playthroughs/yard/trigger_counter.h"
#include "playthroughs/yard/walker.h"

namespace yard {

void RegisterYardComponents() {
    auto& registry = engine::ComponentRegistry::Shared();
    // YardWalker stands for the whole set: it is registered first, so once it is found, a repeated
    // call registers nothing twice.
    if (registry.Find("YardWalker")) return;
    registry.Register<YardWalker>("YardWalker");
    registry.Register<YardTriggerCounter>("YardTriggerCounter");
    registry.Register<YardSlot>("YardSlot");
    registry.Register<YardIcon>("YardIcon");
    registry.Register<YardFollowTag>("YardFollowTag");
    registry.Register<YardSeeker>("YardSeeker");
}

}  // namespace yard
