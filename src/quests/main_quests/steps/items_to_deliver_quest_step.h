#pragma once

#include "quests/main_quests/steps/quest_item_to_find.h"
#include "quests/main_quests/steps/quest_step.h"

#include <string>
#include <vector>

namespace greyfen {

/// Finishes when the player, carrying every listed item in its amount, ends a talk in the quest dialogue. An
/// entry counts as found once an item of its name entered the bag, or while one is carried.
class ItemsToDeliverQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<ItemsToDeliverQuestStep>& schema);

    /// The state texts: every entry found, not yet, and handed over.
    static constexpr const char* kFound = "True";
    static constexpr const char* kNotFound = "False";
    static constexpr const char* kDelivered = "Delivered";

    std::vector<QuestItemToFind> itemsToFind;
    bool deleteAfterDelivery = false;
    int itemsToFindAmount = 0;
    bool isFound = false;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;
    std::string FinishedState() const override { return kDelivered; }

    /// An item of the name entered the bag.
    void CheckItems(const std::string& itemName);
    /// The bag holds every entry's amount; first brings the found state up to date while it is not yet set.
    bool CheckAllItemsInInventory();
    /// Every entry found (carried entries count); reports "True" or "False".
    bool CheckAllItemsFound();
    /// The talk ended: hands the items over and finishes when everything is found and carried.
    void TryToDeliverItems();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace greyfen
