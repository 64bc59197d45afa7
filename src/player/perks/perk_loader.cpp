/*
 * Fills the linked perk window on creation, the perk list first and the active slots after it.
 */
#include "player/perks/perk_loader.h"

#include "player/perks/perks_tab.h"

namespace greyfen {

void PerkLoader::Describe(engine::Schema<PerkLoader>& schema) { schema.Required("perkTab", &PerkLoader::perkTab); }

void PerkLoader::OnCreate() {
    if (!perkTab) return;
    perkTab->LoadPerks();
    perkTab->LoadActivePerks();
}

}  // namespace greyfen
