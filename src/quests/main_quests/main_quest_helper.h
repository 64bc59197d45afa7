#pragma once

#include "core/events/action_type.h"

namespace greyfen {

/// What the workbench and the shelter ask of the main quests.
class MainQuestHelper {
public:
    /// Whether the current main quest's live main or additional step is an unfinished do-action step
    /// waiting for that action; false without a manager or a current quest.
    static bool HasNeededTypeForQuestStep(ActionType actionType);
};

}  // namespace greyfen
