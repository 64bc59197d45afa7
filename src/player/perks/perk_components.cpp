/*
 * Registers the perk components with the engine under string names, which are written separately
 * from the C++ types, so renaming a class does not change the name it is registered by.
 */
#include "player/perks/perk_components.h"

#include "engine/scene/schema.h"
#include "player/perks/perk.h"
#include "player/perks/perk_card.h"
#include "player/perks/perk_loader.h"
#include "player/perks/perk_slot.h"
#include "player/perks/perks_tab.h"

namespace greyfen {

void RegisterPerkComponents(engine::ComponentRegistry& registry) {
    registry.Register<Perk>("Perk");
    registry.Register<PerkSlot>("PerkSlot");
    registry.Register<PerkCard>("PerkCard");
    registry.Register<PerksTab>("PerksTab");
    registry.Register<PerkLoader>("PerkLoader");
}

}  // namespace greyfen
