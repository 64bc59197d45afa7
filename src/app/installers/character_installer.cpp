/*
 * Offers a character's aim, tool and enemy observer to its own context: Describe ties content
 * names to the references, and InstallBindings binds those that are set.
 */
#include "app/installers/character_installer.h"

#include "engine/services/injection.h"
#include "player/aim/human_aim.h"
#include "player/combat/active_tool.h"
#include "player/targets/enemy_observe.h"

namespace greyfen {

void CharacterInstaller::Describe(engine::Schema<CharacterInstaller>& schema) {
    schema.Optional("humanAim", &CharacterInstaller::humanAim);
    schema.Optional("activeTool", &CharacterInstaller::activeTool);
    schema.Optional("enemyObserve", &CharacterInstaller::enemyObserve);
}

void CharacterInstaller::InstallBindings(engine::Container& context) {
    // An unset reference is skipped, so that service stays unbound here.
    if (humanAim) context.Bind(*humanAim);
    if (activeTool) context.Bind(*activeTool);
    if (enemyObserve) context.Bind(*enemyObserve);
}

}  // namespace greyfen
