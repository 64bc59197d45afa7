/*
 * Shows the note object and fills in the localized text for a version number.
 */
#include "ui/menu/patch_note_controller.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

void PatchNoteController::Describe(engine::Schema<PatchNoteController>& schema) {
    schema.Optional("textPatchNote", &PatchNoteController::textPatchNote);
    schema.Optional("patchNote", &PatchNoteController::patchNote);
    schema.Action("OpenLastPatchNote", &PatchNoteController::OpenLastPatchNote);
}

void PatchNoteController::OpenLastPatchNote(int vers) {
    if (patchNote) patchNote->SetActive(true);
    // The note is already visible by now, so without a text field it opens with its content
    // unchanged.
    if (!textPatchNote) return;
    textPatchNote->SetText(L::Localize("InfoStart.VersionText." + std::to_string(vers)));
}

}  // namespace greyfen
