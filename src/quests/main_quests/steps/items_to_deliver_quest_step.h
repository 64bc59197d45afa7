#pragma once

#include "quests/main_quests/steps/quest_item_to_find.h"
#include "quests/main_quests/steps/quest_step.h"

#include <vector>

#include <string>

namespace greyfen {

/// Finishes when the player, carrying every listed item, ends a talk in the quest dialogue.
class ItemsToDeliverQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<ItemsToDeliverQuestStep>& schema);

    std::vector<QuestItemToFind> itemsToFind;
    bool deleteAfterDelivery = false;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;
};

}  // namespace greyfen
