#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"

#include <string>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class ProgressionBar;
class SkillExp;

/// One skill row: name, level over maximum, an experience bar, and a marker that shows when the skill has
/// learnt something since the last refresh.
class SkillText final : public engine::Component {
public:
    static void Describe(engine::Schema<SkillText>& schema);

    /// The skill's name in a stat of the row: "MaxPistol" gives "Pistol".
    static std::string SkillName(StatType stat);
    /// The share of the bar: experience over what the level needs, at most 1.
    static float BarShare(const SkillExp& skill);

    /// Writes the row for the skill's experience record.
    void UpdateText(const SkillExp& skill);

    engine::Ref<ProgressionBar> skillBar;
    engine::Ref<engine::UiText> skillName, skillValue;
    StatType Stat = StatType::MaxPistol;
    engine::Ref<engine::SceneObject> activeLearningIndicator;
    float previousValue = 0;
    float previousExpValue = 0;

protected:
    /// Hides the learning indicator.
    void OnDisable() override;
};

}  // namespace greyfen
