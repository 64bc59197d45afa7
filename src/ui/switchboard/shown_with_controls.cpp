/*
 * Copies the visibility of the switchboard's control canvas onto a target object, checked anew in
 * each LateUpdate.
 */
#include "ui/switchboard/shown_with_controls.h"

#include "engine/scene/scene_object.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

void ShownWithControls::Describe(engine::Schema<ShownWithControls>& schema) {
    schema.Optional("target", &ShownWithControls::target);
}

void ShownWithControls::LateUpdate() {
    const UIGlobalController* switchboard = UIGlobalController::Instance();
    const engine::SceneObject* controls = switchboard ? switchboard->ControlCanvasObject() : nullptr;
    if (!target || !controls) return;
    // The controls' whole hierarchy counts, yet the target is compared by its own flag, the one
    // SetActive changes.
    const bool shown = controls->ActiveInHierarchy();
    if (target->ActiveSelf() != shown) target->SetActive(shown);
}

}  // namespace greyfen
