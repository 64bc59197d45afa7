#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "quests/main_quests/main_quest_state.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AssetStore;
class Container;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class Item;
class MainQuest;
class QuestInfoSO;
class QuestStep;
struct MainQuestStepState;

/// Keeps the chain of main quests for the whole run: it builds each live quest from its definition and stored
/// record, starts those whose requirements the character now meets, creates the current steps as its own
/// children, moves quests on, pays their rewards and stores every quest after each change. One manager lives
/// across scene loads and changes of character; all characters of a device share the progress.
class MainQuestManager final : public engine::Component {
public:
    static void Describe(engine::Schema<MainQuestManager>& schema);
    MainQuestManager();
    ~MainQuestManager() override;

    /// The live manager, or nullptr.
    static MainQuestManager* Instance();

    /// The milliseconds that a start check waits.
    static constexpr int kStartCheckMs = 2000;

    /// When false, stored records are ignored when the quests are built (saving goes on).
    bool LoadQuestState = true;

    /// The quest that the task list, the quest window, the dialogue and the workbench look at, or nullptr.
    MainQuest* CurrentMainQuest() const { return currentMainQuest_; }

    /// The quest of that id; nullptr for an empty id and, logged, for an id it does not hold.
    MainQuest* GetQuestById(const std::string& id) const;
    /// Every quest, in the order in which their definitions were loaded.
    std::vector<MainQuest*> Quests() const;

    /// Returns at once; 2000 ms later promotes every available quest whose requirements are met and starts
    /// those that can start, then saves. Several checks may wait at once. Nothing without a manager.
    static void TryToStartQuest();
    /// Start checks still waiting for their 2000 ms.
    int PendingChecks() const { return pendingChecks_; }

    /// The character's level reaches the quest's and every prerequisite is finished.
    bool CheckRequirementsMet(const MainQuest& quest) const;
    /// The start check after a quest's end: promotes every quest whose requirements are met (available or not)
    /// and starts only the one of the id.
    void TryToStatNewQuest(const std::string& id);
    void ChangeQuestState(const std::string& id, MainQuestState state);

    /// The handlers of the quest hub.
    void StartQuest(const std::string& id);
    void AdvanceQuest(const std::string& id);
    void FinishQuest(const std::string& id, bool isSucceed);

    /// The quest's additional part counts as done: it has no live additional step, or that step is finished.
    bool CheckAdditionalQuestCompleted(const MainQuest& quest) const;
    /// Pays the quest's rewards: money and experience, and its items into the bag, or at the character's
    /// feet where the bag has no room. Then shows what was paid.
    void ClaimReward(MainQuest& quest);
    /// The popup of a paid reward: the money and the items as they were paid; experience is not shown.
    void ShowRewardDescription(const MainQuest& quest, int rubles, int experience, int premium,
                               const std::vector<std::shared_ptr<const Item>>& items);
    /// The popup's text: the rubles and the premium currency when not 0, then each item with its count, in the
    /// order in which they first come.
    static std::string RewardDescription(int rubles, int premium,
                                         const std::vector<std::shared_ptr<const Item>>& items);

    /// Writes every quest's record into the settings.
    void SaveQuest();

    /// Forgets every quest's progress: removes their records and live steps and builds every quest fresh;
    /// nothing is current afterwards.
    void DeleteAllQuestsProgress();
    /// Removes the stored record of one definition; nothing else changes.
    void DeleteQuest(const QuestInfoSO& questInfo);

    /// The first live step among the manager's children that is a main (additional) step, or nullptr.
    QuestStep* GetCurrentMainStepInChildren() const;
    QuestStep* GetCurrentAdditionalStepInChildren() const;
    /// The live steps of one quest among the manager's children.
    std::vector<QuestStep*> StepsOf(const std::string& id) const;

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> CheckQuestsLater();
    void CreateQuestMap();
    std::unique_ptr<MainQuest> LoadQuest(const std::shared_ptr<const QuestInfoSO>& questInfo);
    std::vector<std::shared_ptr<const QuestInfoSO>> LoadDefinitions() const;
    void InitQuests();
    void QuesStepStateChange(const std::string& id, int stepIndex, const MainQuestStepState* state);
    void AdditionalQuesStepStateChange(const std::string& id, int stepIndex, const MainQuestStepState* state);
    void RemoveSteps(const std::string& id);
    void WriteSettings();
    void Listen(bool on);

    engine::AssetStore* assets_ = nullptr;
    engine::SettingsStore* settings_ = nullptr;
    bool duplicate_ = false;
    bool listening_ = false;
    int pendingChecks_ = 0;
    MainQuest* currentMainQuest_ = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<MainQuest>>> questMap_;
};

}  // namespace greyfen
