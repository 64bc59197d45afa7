#pragma once

#include "quests/main_quests/steps/quest_step.h"

#include <glm/vec2.hpp>

#include <string>

namespace greyfen {

/// Finishes when the character enters its place's trigger zone.
class VisitLocationQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<VisitLocationQuestStep>& schema);

    std::string LocationNameKey;
    /// The template of the zone placed when the step is enabled.
    std::string TriggerZone;
    /// Where the quest marker stands.
    glm::vec2 markPoint{0, 0};

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;
};

}  // namespace greyfen
