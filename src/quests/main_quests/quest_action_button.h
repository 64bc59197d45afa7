#pragma once

#include "core/events/action_type.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// A popup button that tells the quest hub that the player did an action, for the quest step that waits for it.
class QuestActionButton final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestActionButton>& schema) {
        schema.Optional("actionType", &QuestActionButton::actionType_);
        schema.Action("OnClick", &QuestActionButton::OnClick);
    }

    void SetActionType(ActionType actionType) { actionType_ = actionType; }
    /// Raises the hub's action-performed event with the action.
    void OnClick();

private:
    ActionType actionType_ = ActionType::CreateConstructObject;
};

}  // namespace greyfen
