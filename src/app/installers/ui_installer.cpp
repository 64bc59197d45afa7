/*
 * Binds the container window and the interface switchboard in the given container, each only if
 * its reference is set, so a scene with one of them still installs that one.
 */
#include "app/installers/ui_installer.h"

#include "engine/services/injection.h"
#include "inventory/containers/stash_ui.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

void UIInstaller::Describe(engine::Schema<UIInstaller>& schema) {
    schema.Optional("stashUI", &UIInstaller::stashUI);
    schema.Optional("uIGlobalController", &UIInstaller::uIGlobalController);
}

void UIInstaller::InstallBindings(engine::Container& context) {
    if (stashUI) context.Bind(*stashUI);
    if (uIGlobalController) context.Bind(*uIGlobalController);
}

}  // namespace greyfen
