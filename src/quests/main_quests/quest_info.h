#pragma once

#include "engine/assets/data_asset.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

class Item;

/// The definition of one main quest, authored under "quests/": its place in the chain, its steps and its
/// rewards. Each step is the path of a template whose root carries one quest step component.
class QuestInfoSO final : public engine::DataAsset {
public:
    static void Describe(engine::RecordSchema<QuestInfoSO>& schema);

    /// The folder that holds every definition; the chain is loaded in the order of its files' names.
    static constexpr const char* kFolder = "quests";

    std::string Id;
    /// The name key: the quest is shown as "MainQuest." + Name.
    std::string Name;
    int QuestPart = 0;
    int PlayerLevelRequirement = 0;
    /// The definitions (their paths) that must be finished first. Definitions name each other by path, so
    /// that a chain may point both ways (a quest's next one lists it as its prerequisite).
    std::vector<std::string> questPrerequisites;
    /// The definition (its path) tried right after this one finishes; empty for none.
    std::string NextQuest;
    std::vector<std::string> QuestSteps;
    std::vector<std::string> AdditionalQuestSteps;
    int BrubleReward = 0;
    int NeuroReward = 0;
    int ExpirienceReward = 0;
    int AdditionalBrubleReward = 0;
    int AdditionalNeuroReward = 0;
    int AdditionalExpirienceReward = 0;
    std::vector<std::shared_ptr<const Item>> rewardItems;
    std::vector<std::shared_ptr<const Item>> additionalRewardItems;
    /// Free inventory slots needed to claim the reward by hand.
    int SlotsNeeded = 1;
    /// The start check after loading or a level never promotes it; the check after another quest's end does.
    bool IsNotAvailable = false;
};

}  // namespace greyfen
