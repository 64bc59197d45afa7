#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

/// The note of what a version of the game brought.
class PatchNoteController : public engine::Component {
public:
    static void Describe(engine::Schema<PatchNoteController>& schema);

    engine::Ref<engine::UiText> textPatchNote;
    engine::Ref<engine::SceneObject> patchNote;

    /// Shows the note with the text of "InfoStart.VersionText." + vers.
    void OpenLastPatchNote(int vers);
};

}  // namespace greyfen
