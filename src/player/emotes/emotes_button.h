#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// Shows the emotes button only while the game is connected to the room service: checked five times, 2 s
/// apart, from its start.
class EmotesButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> emotesButton;

    static constexpr int kChecks = 5;
    static constexpr float kCheckPause = 2;

    void CheckEmoteButton();

    static void Describe(engine::Schema<EmotesButton>& schema);

protected:
    void Start() override;

private:
    engine::Routine Checks();
};
}  // namespace greyfen
