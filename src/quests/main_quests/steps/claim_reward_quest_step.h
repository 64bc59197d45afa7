#pragma once

#include "quests/main_quests/steps/quest_step.h"

#include <string>

namespace greyfen {

/// Finishes when the player claims the quest's reward in the quest window.
class ClaimRewardQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<ClaimRewardQuestStep>& schema);

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RewardClaimed() { FinishQuestStep(); }
};

}  // namespace greyfen
