#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Analytics;
class SceneObject;
}  // namespace engine

namespace greyfen {

class AdsController;
class QuestsController;

/// The quest board's button that trades a rewarded ad for two new board quests. While it is enabled, every
/// rewarded ad that closes grants them, watched to its end or not.
class AdQuestByAdButton final : public engine::Component {
public:
    static void Describe(engine::Schema<AdQuestByAdButton>& schema);

    /// The scene's board-quest controller; unset: the scene's published one.
    engine::Ref<QuestsController> questController;

    /// Asks AdsController.Instance for a rewarded ad.
    void PlayAd();
    /// Two random board quests, each into a free slot when one is free, then "Add_NewQuests" to the event
    /// analytics (sent also when no slot was free).
    void RewardWithQuest();

    static constexpr const char* kNewQuestsEvent = "Add_NewQuests";

protected:
    void Inject(engine::Container& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Analytics* analytics_ = nullptr;
    engine::Ref<AdsController> listenedTo_;
};

/// Shows the quest ad button, each time the board is shown, exactly when the game is not connected to the
/// room service and a rewarded ad is ready; otherwise hides it.
class QuestAdButtonActivator final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestAdButtonActivator>& schema);

    engine::Ref<engine::SceneObject> questAdButton;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
