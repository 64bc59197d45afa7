/*
 * Derives the awaited talk afresh from the main quest manager on each call and keeps no state
 * between calls.
 */
#include "ui/quests/quest_talk.h"

#include "npc/npc.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/steps/talk_to_npc_quest_step.h"

namespace greyfen {

std::optional<QuestTalk> QuestTalk::Current() {
    MainQuestManager* manager = MainQuestManager::Instance();
    const MainQuest* quest = manager ? manager->CurrentMainQuest() : nullptr;
    if (!quest) return std::nullopt;
    // The cast yields null both for a missing step and for a step of another kind.
    const auto* talk = dynamic_cast<const TalkToNpcQuestStep*>(manager->GetCurrentMainStepInChildren());
    if (!talk || talk->IsFinished) return std::nullopt;
    return QuestTalk{KeyOf(quest->Id()), talk->DialogueID, QuestStep::EntityNameOf(talk->NpcToTalkTo)};
}

// An empty name matches nobody, not even an NPC whose own name is empty.
bool QuestTalk::IsWith(const NPC& npc) const { return !npcEntityName.empty() && npcEntityName == npc.EntityName; }

}  // namespace greyfen
