/*
 * Binds the keys of an authored quest definition to the fields of QuestInfoSO, with Id as the only
 * required key.
 */
#include "quests/main_quests/quest_info.h"

#include "model/items/item.h"

namespace greyfen {

void QuestInfoSO::Describe(engine::RecordSchema<QuestInfoSO>& schema) {
    schema.Required("Id", &QuestInfoSO::Id);
    schema.Optional("Name", &QuestInfoSO::Name);
    schema.Optional("QuestPart", &QuestInfoSO::QuestPart);
    schema.Optional("PlayerLevelRequirement", &QuestInfoSO::PlayerLevelRequirement);
    schema.Optional("questPrerequisites", &QuestInfoSO::questPrerequisites);
    schema.Optional("NextQuest", &QuestInfoSO::NextQuest);
    schema.Optional("QuestSteps", &QuestInfoSO::QuestSteps);
    schema.Optional("AdditionalQuestSteps", &QuestInfoSO::AdditionalQuestSteps);
    // The key's spelling, like that of ExpirienceReward, belongs to the data format: changing it
    // here alone would leave the values in existing definitions unread.
    schema.Optional("BrubleReward", &QuestInfoSO::BrubleReward);
    schema.Optional("NeuroReward", &QuestInfoSO::NeuroReward);
    schema.Optional("ExpirienceReward", &QuestInfoSO::ExpirienceReward);
    schema.Optional("AdditionalBrubleReward", &QuestInfoSO::AdditionalBrubleReward);
    schema.Optional("AdditionalNeuroReward", &QuestInfoSO::AdditionalNeuroReward);
    schema.Optional("AdditionalExpirienceReward", &QuestInfoSO::AdditionalExpirienceReward);
    // Held as shared pointers to items, whereas prerequisites, the next quest and the steps stay
    // path strings that are resolved elsewhere.
    schema.Optional("rewardItems", &QuestInfoSO::rewardItems);
    schema.Optional("additionalRewardItems", &QuestInfoSO::additionalRewardItems);
    schema.Optional("SlotsNeeded", &QuestInfoSO::SlotsNeeded);
    schema.Optional("IsNotAvailable", &QuestInfoSO::IsNotAvailable);
}

}  // namespace greyfen
