#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

/// The header of the character window: faction, name, class, level and experience, written each time it
/// opens.
class UpperStatPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<UpperStatPanel>& schema);

    /// The experience that the level's end asks for: level x 140 + 10.
    static int ExperienceGoal(int characterLevel) { return characterLevel * 140 + 10; }

    void UpdateTexts();

    engine::Ref<engine::UiText> faction, playerName, playerClass, level, experience, experienceValue;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
