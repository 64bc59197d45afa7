#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// The settings menu of the game scene: its buttons start the tutorial and reset the story.
class SettingMenu : public engine::Component {
public:
    static void Describe(engine::Schema<SettingMenu>& schema);

    /// The path of the tutorial's template.
    std::string Tutorial;

    /// Closes the inventory, then makes a fresh tutorial from its template; one still open stays.
    void StartTutorial();
    /// Asks for confirmation, then forgets the progress of every main quest.
    void ResetMainQuest();
};

}  // namespace greyfen
