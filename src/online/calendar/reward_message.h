#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class RewardSlot;

/// A panel that tells of one slot's reward: its name, description, count and rarity. The calendar has two, one
/// shown on tapping a slot and one after a take.
class RewardMessage final : public engine::Component {
public:
    static void Describe(engine::Schema<RewardMessage>& schema);

    engine::Ref<engine::UiText> itemName;
    engine::Ref<engine::UiText> itemDescription;
    engine::Ref<engine::UiText> itemDescriptionValues;
    engine::Ref<engine::UiText> itemCount;
    engine::Ref<engine::UiImage> itemSpite;
    engine::Ref<engine::UiImage> borderColor;
    engine::Ref<engine::UiText> qualityText;
    engine::Ref<RewardSlot> currentSlot;

    /// Shows the panel with the slot's reward.
    void ShowMessage(RewardSlot& slot);
    /// Takes the panel's slot as the calendar's free take does (the slot must be the one the calendar offers),
    /// then hides the panel. No button calls it: the free and ad takes already grant before this panel shows.
    void GetReward();
    void Hide();
};

}  // namespace greyfen
