#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "online/calendar/calendar_rules.h"

#include <memory>

namespace engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class AwardsItemsSet;
struct Reward;

/// One day of the award calendar: the reward's picture, count and rarity border, the day's number, and the
/// covers that tell whether it is taken, locked, not yet open or to be caught up with an ad. Tapping it shows
/// what the reward is.
class RewardSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<RewardSlot>& schema);

    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::UiText> countText;
    engine::Ref<engine::UiText> dayDescription;
    engine::Ref<engine::UiImage> boarder;
    engine::Ref<engine::SceneObject> blockImage_takePrevious;
    engine::Ref<engine::SceneObject> blockImage_locked;
    engine::Ref<engine::SceneObject> blockImage_picked;
    engine::Ref<engine::SceneObject> blockImage_ADS;
    engine::Ref<engine::SceneObject> TodayBoarder;
    engine::Ref<engine::SceneObject> frame;

    /// Shows the reward of the set at that index: its sprite, its count (nothing for 1) and its rarity's colour.
    void SetReward(std::shared_ptr<const AwardsItemsSet> set, int index);
    /// The reward shown, or nullptr.
    const Reward* GetRewardRecord() const;
    void SetState(SlotState state);
    SlotState State() const { return state_; }
    void ShowToday(bool today);

    /// A tap: the info panel for this slot.
    void OnClick();
    /// Grants the reward and shows the picked panel for this slot; false, granting nothing, when it could not
    /// be granted.
    bool GetReward();

private:
    std::shared_ptr<const AwardsItemsSet> set_;
    int index_ = -1;
    SlotState state_ = SlotState::NotOpened;
};

}  // namespace greyfen
