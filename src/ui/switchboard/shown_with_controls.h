#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// Shows an object of another canvas only while the HUD's controls are shown, as if it stood among them: the
/// exit menu's button, on the exit menu's own canvas, goes with the controls when a window, a dialogue, the
/// builder or death takes the screen. Without a switchboard the object keeps its state.
class ShownWithControls : public engine::Component {
public:
    static void Describe(engine::Schema<ShownWithControls>& schema);

    /// What is shown and hidden; it must not be this component's own object or one above it.
    engine::Ref<engine::SceneObject> target;

protected:
    void LateUpdate() override;
};

}  // namespace greyfen
