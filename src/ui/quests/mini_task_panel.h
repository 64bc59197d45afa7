#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "quests/side_quests/quest_task_list.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class MainQuest;
class Quest;
class QuestFactions;
class QuestFactionsSlot;
class QuestSlot;
class QuestsController;
struct MainQuestStepState;

/// The task list beside the mini-map: the current main quest's objectives, then every board and faction quest,
/// each line yellow and red while in progress and green once its count is reached. It rebuilds the whole text
/// from the quest state whenever that changes.
class MiniTaskPanel final : public engine::Component, public QuestTaskList {
public:
    static void Describe(engine::Schema<MiniTaskPanel>& schema);

    engine::Ref<engine::UiText> tasksText;
    /// The backing behind the text, shown while there is any.
    engine::Ref<engine::SceneObject> plate;

    /// The wait before a rebuild after a change of the quests, and after the panel is shown.
    static constexpr int kRefreshDelayMs = 500;

    /// Rebuilds the whole text from the main quest and the two slot lists.
    void UpdateAllQuests(const std::vector<engine::Ref<QuestSlot>>& questSlots,
                         const std::vector<engine::Ref<QuestFactionsSlot>>& questFactionSlots) override;
    /// Rebuilds with the scene's quest controller's slots (none without one).
    void Refresh();

    const std::string& Text() const { return text_; }

    /// One quest's line, with its line breaks.
    static std::string BoardLine(const Quest& quest);
    static std::string FactionLine(const QuestFactions& quest);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnQuestStateChanged(MainQuest* quest);
    void OnQuestStepStateChanged(const std::string& id, int stepIndex, const MainQuestStepState* state);
    void OnAnomalyCaptured();
    engine::Task<> RefreshLater();

    std::string text_;
    /// The controller whose captures it listens to while enabled.
    engine::Ref<QuestsController> captures_;
};

}  // namespace greyfen
