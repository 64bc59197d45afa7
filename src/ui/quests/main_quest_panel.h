#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class InventorySystemController;
class MainQuest;

/// The main-quest half of the quest window: the current quest's name, part, description, objectives and
/// rewards, and the button that claims the reward when the current step waits for that.
class MainQuestPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<MainQuestPanel>& schema);

    engine::Ref<engine::UiText> QuestName;
    engine::Ref<engine::UiText> QuestPartName;
    engine::Ref<engine::UiText> QuestDescription;
    engine::Ref<engine::UiText> MainToDoText;
    engine::Ref<engine::UiText> AdditionalToDoText;
    engine::Ref<engine::UiText> MainRewardText;
    engine::Ref<engine::UiText> AdditionalRewardText;
    engine::Ref<engine::SceneObject> claimRewardButton;
    /// The inventory whose free cells a claim needs; the scene's, or the local character's when not bound.
    engine::Ref<InventorySystemController> inventory;

    /// How long the panel stays hidden after a claim before it shows itself, refreshed, again.
    static constexpr int kRefreshHiddenMs = 100;

    /// Shows the current main quest, or that there is none.
    void RefreshMainQuestPanel();
    void SetTextToCurrentQuest(const MainQuest& mainQuest);
    /// The claim button: claims the reward when the inventory has the free cells that the quest needs, else
    /// says how many it needs.
    void TakeReward();

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;

private:
    void SetText(engine::Ref<engine::UiText>& text, const std::string& value);
    engine::Task<> Refresh();
    InventorySystemController* Inventory() const;
};

}  // namespace greyfen
