/*
 * Activates the popup it is given; an unset reference is ignored.
 */
#include "ui/menu/confirmation_manager.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

void ConfirmationManager::Show(const engine::Ref<engine::SceneObject>& popup) {
    if (popup) popup->SetActive(true);
}

}  // namespace greyfen
