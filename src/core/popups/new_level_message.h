#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

/// The panel that tells of a new level: the level reached and the skill points gained and free. It hides
/// itself a few seconds after it is shown and clears its text when hidden.
class NewLevelMessage final : public engine::Component {
public:
    static void Describe(engine::Schema<NewLevelMessage>& schema) {
        schema.Required("text", &NewLevelMessage::text);
        schema.Optional("showSeconds", &NewLevelMessage::showSeconds);
    }

    engine::Ref<engine::UiText> text;
    float showSeconds = 5;

    /// Writes the heading and the lines of level, new skill points and total skill points.
    void ComposeMessage(int skillPointsToAdd);
    /// Shows the panel for showSeconds; one that is shown already keeps the time it has left.
    void Show();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideLater(float seconds);
    engine::Routine HideAfter(float seconds);

    engine::RoutineHandle hiding_;
};

}  // namespace greyfen
