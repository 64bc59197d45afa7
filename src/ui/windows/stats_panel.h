#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class PlayerStats;
class ProgressionBar;
class SkillExp;

namespace StatsSystem {
class ModifiableStat;
}

/// The lists of the statistics panel: a text row for each stat of a group, each following its stat, skill
/// rows with their experience bars, and the reputation with each faction. The panel builds nothing by itself.
class StatsPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<StatsPanel>& schema);

    /// Template paths of a text row and of a progression bar.
    std::string text;
    std::string statProgressionBar;
    engine::Ref<engine::SceneObject> attributes;
    engine::Ref<engine::SceneObject> modifiableStats;
    engine::Ref<engine::SceneObject> limitedStats;
    engine::Ref<engine::SceneObject> formulaStats;
    engine::Ref<engine::SceneObject> relationsWithFactions;
    engine::Ref<engine::UiText> factionsText;

    void Init(PlayerStats* stats) { (void)stats; }

    /// A row for each stat under the parent, rewritten whenever its stat changes.
    void UpdateGroup(const std::vector<StatsSystem::ModifiableStat*>& group, engine::SceneObject& textsTransform);
    /// A row and an experience bar for each skill; the row is written at the skill's next change.
    void UpdatePlayerSkillGroup(const std::vector<SkillExp*>& group, engine::SceneObject& textsTransform);
    static void UpdateText(engine::UiText& row, const StatsSystem::ModifiableStat& stat);
    void UpdateFactionRelationText();
    /// The share of the skill's level reached: experience over the need of its level, at most 1.
    static void SetFilledAreaPercent(ProgressionBar& progressionBar, const SkillExp& skillExp);
    static float FilledShare(const SkillExp& skillExp);
};

/// A text row of the statistics panel that follows one stat, and the bar that follows its skill.
class StatRowText final : public engine::Component {
public:
    engine::Ref<engine::UiText> row;
    engine::Ref<ProgressionBar> bar;

    void OnStatChanged(StatsSystem::ModifiableStat& stat);
    void OnExpChanged(SkillExp& skill);
};

}  // namespace greyfen
