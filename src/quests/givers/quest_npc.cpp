/*
 * Sends the player's interaction to the dialogue manager, which opens a faction dialogue when an
 * NPC is known and a notice board otherwise. The NPC comes from the authored field, injection or
 * the object tree. Taking a notice runs AddQuest, which asks the controller for a quest and logs
 * the outcome.
 */
#include "quests/givers/quest_npc.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/services/injection.h"
#include "npc/npc.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/side_quests/quests_controller.h"

namespace greyfen {

void QuestNPC::Describe(engine::Schema<QuestNPC>& schema) {
    schema.Optional("interactionType", &QuestNPC::interactionType);
    schema.Optional("scanIcon", &QuestNPC::scanIcon);
    schema.Optional("npc", &QuestNPC::npc);
    schema.Optional("NotInterractable", &QuestNPC::notInterractable);
    schema.Action("AddQuest", &QuestNPC::TakeNotice);
}

void QuestNPC::Inject(engine::Container& container) { Init(container.TryResolve<QuestsController>(), npc.Get()); }

void QuestNPC::OnCreate() {
    // An NPC already set is kept; otherwise this object is searched before its parent. Finding
    // none is valid and makes this a notice board.
    if (npc) return;
    npc = Owner().GetComponent<NPC>();
    if (!npc && Owner().Parent()) npc = Owner().Parent()->GetComponent<NPC>();
}

void QuestNPC::Init(QuestsController* controller, NPC* unit) {
    // A null argument leaves the earlier reference in place.
    if (controller) questsController = controller;
    if (unit) npc = unit;
}

QuestsController* QuestNPC::Controller() const {
    // The scene's own controller goes before the singleton.
    if (QuestsController* controller = questsController.Get()) return controller;
    return QuestsController::singleton();
}

void QuestNPC::Use(Character*) {
    DialogManager* manager = DialogManager::Singleton();
    if (!manager) return;
    if (NPC* unit = npc.Get())
        manager->MakeQuestFactions(unit);
    else
        manager->MakeNoticeBoard(*this);
}

bool QuestNPC::AddQuest() {
    QuestsController* controller = Controller();
    if (!controller) return false;
    // The count is of free slots, so success lowers it: 3 before and 2 after means a quest was
    // added.
    const int free = controller->GetQuestsCount();
    controller->GenerateRandomQuest();
    // Only a quest that found a free slot is word for the log.
    const bool added = controller->GetQuestsCount() < free;
    if (added)
        GameLog::RegNewLog("<color=green>" + L::Localize("DescWords.QuestAdded"));
    else
        GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.NoQuestSlotsAvailable"));
    return added;
}

}  // namespace greyfen
