/*
 * Offers the menu's character creation, panels and character cards as services: Describe ties
 * content names to the three references, and InstallBindings binds those that are set.
 */
#include "app/installers/menu_binding_installer.h"

#include "engine/services/injection.h"
#include "ui/menu/character_info_cards_container.h"
#include "ui/menu/creation/character_create.h"
#include "ui/menu/panels_controller.h"

namespace greyfen {

void MenuBindingInstaller::Describe(engine::Schema<MenuBindingInstaller>& schema) {
    schema.Optional("characterCreate", &MenuBindingInstaller::characterCreate);
    schema.Optional("panelsController", &MenuBindingInstaller::panelsController);
    schema.Optional("characterInfoCardsContainer", &MenuBindingInstaller::characterInfoCardsContainer);
}

void MenuBindingInstaller::InstallBindings(engine::Container& context) {
    // All three are optional, so a missing one is skipped and the others are still bound.
    if (characterCreate) context.Bind(*characterCreate);
    if (panelsController) context.Bind(*panelsController);
    if (characterInfoCardsContainer) context.Bind(*characterInfoCardsContainer);
}

}  // namespace greyfen
