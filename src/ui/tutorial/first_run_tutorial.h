#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class SettingsStore;
}

namespace greyfen {

class SceneTransaction;

/// Starts the controls tour once, on a player's first run: when the menu has made the first character of a
/// device, the tour comes up as soon as that character stands in the world. Characters that arrive any other
/// way (a stored one, one played in from elsewhere) never bring it; the settings window starts it at any time.
class FirstRunTutorial final : public engine::Component {
public:
    static void Describe(engine::Schema<FirstRunTutorial>& schema);

    /// The settings key: absent, never due; kDue, due at the next arrival; kShown, shown once.
    static constexpr const char* kKey = "FirstRunTutorial";
    static constexpr int kDue = 1;
    static constexpr int kShown = 2;
    /// The game's setting: off, no character makes the tour due (it still starts from the settings window).
    static inline bool Offered = true;

    /// Told by the menu's character creation as it stores a new character: when no character was on the device
    /// before, the tour was never due and the game offers it, it becomes due. True when it did.
    static bool MarkFirstCharacter(engine::SettingsStore& settings, bool otherCharacters);

    /// The tour's template.
    std::string tutorial = "templates/tutorial/tutorial.json";
    /// How long the character stands in the world before the tour comes up, in real seconds.
    float delay = 1;

protected:
    void Inject(engine::Container& context) override;
    void Start() override;

private:
    engine::Routine ShowWhenArrived();

    engine::SettingsStore* settings_ = nullptr;
    SceneTransaction* transaction_ = nullptr;
};

}  // namespace greyfen
