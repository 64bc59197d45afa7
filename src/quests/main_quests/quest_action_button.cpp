/*
 * Passes a click on to the quest hub as the button's configured action.
 */
#include "quests/main_quests/quest_action_button.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"

namespace greyfen {

void QuestActionButton::OnClick() { GlobalEvents::QuestEvents().SendOnActionPerformed(actionType_); }

}  // namespace greyfen
