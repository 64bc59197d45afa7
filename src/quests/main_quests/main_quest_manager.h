#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {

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

    void DeleteAllQuestsProgress();
    void DeleteQuest(const QuestInfoSO& questInfo);

    /// The first live step among the manager's children that is a main (additional) step, or nullptr.
    QuestStep* GetCurrentMainStepInChildren() const;
    QuestStep* GetCurrentAdditionalStepInChildren() const;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> CheckQuestsLater();

    int pendingChecks_ = 0;
    MainQuest* currentMainQuest_ = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<MainQuest>>> questMap_;
};

}  // namespace greyfen
