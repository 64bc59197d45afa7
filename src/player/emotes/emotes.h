#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The emotes of online play: a short animation of the local character while the stick and the exit button
/// are hidden.
class Emotes : public engine::Component {
public:
    engine::Ref<engine::SceneObject> joystick;
    engine::Ref<engine::SceneObject> exitButton;
    /// The row of emote choices that the HUD's emote button opens and closes; a choice closes it.
    engine::Ref<engine::SceneObject> emotesPanel;

    /// Seconds an emote lasts.
    static constexpr float kDuration = 2;

    void PlayHiEmote();
    void PlayCheers();
    void PlaySorrow();
    void ToggleEmotesPanel();

    static void Describe(engine::Schema<Emotes>& schema);

protected:
    void OnDisable() override;

private:
    void Play(std::string trigger);
    engine::Routine Emote(std::string trigger);
    void ShowControls(bool shown);
};

}  // namespace greyfen
