#pragma once

#include "core/events/action_type.h"
#include "quests/main_quests/steps/quest_step.h"

#include <string>

namespace greyfen {

/// Finishes when the player does the action it waits for.
class DoActionQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<DoActionQuestStep>& schema);

    /// The action of a step that names none.
    static constexpr ActionType kDefaultAction = ActionType::CreateConstructObject;

    ActionType actionType = kDefaultAction;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActionPerformed(ActionType action);
};

}  // namespace greyfen
