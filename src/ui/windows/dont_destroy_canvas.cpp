/*
 * Keeps a single canvas registered and alive across scene loads, and switches the images and texts
 * below its effects panel.
 */
#include "ui/windows/dont_destroy_canvas.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

void DontDestroyCanvas::Describe(engine::Schema<DontDestroyCanvas>& schema) {
    schema.Optional("effectPanel", &DontDestroyCanvas::effectPanel);
    schema.Action("DeactivateEffectChildren", &DontDestroyCanvas::DeactivateEffectChildren);
    schema.Action("ActivateEffectChildren", &DontDestroyCanvas::ActivateEffectChildren);
}

void DontDestroyCanvas::OnCreate() {
    // An instance already registered wins: the newcomer destroys its own object and never touches
    // instance_.
    if (instance_ && instance_.Get() != this) {
        Owner().Destroy();
        return;
    }
    instance_ = this;
    Owner().KeepAcrossLoads();
}

void DontDestroyCanvas::OnDestroy() {
    // The check matters when a surplus copy is destroyed, since clearing then would unregister the
    // canvas that stays.
    if (instance_.Get() == this) instance_.Reset();
}

void DontDestroyCanvas::SetEffectChildren(bool enabled) {
    if (!effectPanel) return;
    // Switches the components, not their objects, so the objects' own active state is left alone.
    for (engine::UiImage* image : effectPanel->GetComponentsInChildren<engine::UiImage>(true))
        image->SetEnabled(enabled);
    for (engine::UiText* text : effectPanel->GetComponentsInChildren<engine::UiText>(true)) text->SetEnabled(enabled);
}

void DontDestroyCanvas::DeactivateEffectChildren() { SetEffectChildren(false); }
void DontDestroyCanvas::ActivateEffectChildren() { SetEffectChildren(true); }

}  // namespace greyfen
