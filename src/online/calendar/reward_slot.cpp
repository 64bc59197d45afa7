/*
 * Shows one day of the calendar and grants its reward. SetReward ties the slot to a set and an
 * index, and everything else about the reward is looked up through GetRewardRecord, so the
 * display, the panels and the grant work from the same record. SetState and ShowToday change the
 * covers and the border alone, without touching the reward. Both panels are reached through
 * CalendarBootstrap and are skipped when it has none.
 */
#include "online/calendar/reward_slot.h"

#include "crafting/toolset/panel_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_rarity_colors.h"
#include "online/calendar/awards_items_set.h"
#include "online/calendar/calendar_bootstrap.h"
#include "online/calendar/reward_message.h"

namespace greyfen {
void RewardSlot::Describe(engine::Schema<RewardSlot>& schema) {
    schema.Optional("image", &RewardSlot::image);
    schema.Optional("countText", &RewardSlot::countText);
    schema.Optional("dayDescription", &RewardSlot::dayDescription);
    schema.Optional("boarder", &RewardSlot::boarder);
    schema.Optional("blockImage_takePrevious", &RewardSlot::blockImage_takePrevious);
    schema.Optional("blockImage_locked", &RewardSlot::blockImage_locked);
    schema.Optional("blockImage_picked", &RewardSlot::blockImage_picked);
    schema.Optional("blockImage_ADS", &RewardSlot::blockImage_ADS);
    schema.Optional("TodayBoarder", &RewardSlot::TodayBoarder);
    schema.Optional("frame", &RewardSlot::frame);
    schema.Action("OnClick", &RewardSlot::OnClick);
}

void RewardSlot::SetReward(std::shared_ptr<const AwardsItemsSet> set, int index) {
    // Stored before the lookup below, which reads both fields. Sharing ownership of the set also
    // keeps the record's address valid while the slot holds it.
    set_ = std::move(set);
    index_ = index;
    const Reward* reward = GetRewardRecord();
    if (!reward || !reward->rewardBase) return;
    if (engine::UiImage* shown = image.Get()) shown->SetSprite(reward->rewardBase->RewardSprite(*reward));
    // A single item shows no number: a Count of 1 gives an empty text, a Count of 5 gives "5".
    if (engine::UiText* text = countText.Get())
        text->SetText(reward->Count == 1 ? std::string() : std::to_string(reward->Count));
    if (engine::UiImage* border = boarder.Get())
        if (const ItemRarityColors* colors = ItemRarityColors::singleton())
            border->SetColor(colors->GetRarityColor(EnumName(reward->rewardBase->QualityEnum(*reward))));
}

const Reward* RewardSlot::GetRewardRecord() const {
    // Covers a slot that was never filled, whose index is still -1, and a set with fewer items
    // than the calendar has slots.
    if (!set_ || index_ < 0 || index_ >= static_cast<int>(set_->Items.size())) return nullptr;
    return &set_->Items[static_cast<std::size_t>(index_)];
}

void RewardSlot::SetState(SlotState state) {
    state_ = state;
    // Covers can combine: GetByAds shows takePrevious, ADS and the frame together, NotOpened shows
    // takePrevious alone, and CanBePicked has the frame with no cover. Each object is set on every
    // call, so nothing lingers from the previous state.
    ShowObject(blockImage_takePrevious, state == SlotState::NotOpened || state == SlotState::GetByAds);
    ShowObject(blockImage_locked, state == SlotState::Blocked);
    ShowObject(blockImage_picked, state == SlotState::Picked);
    ShowObject(blockImage_ADS, state == SlotState::GetByAds);
    ShowObject(frame, state == SlotState::CanBePicked || state == SlotState::GetByAds);
}

// Kept apart from SetState because today's slot can be in different states, such as CanBePicked or
// GetByAds.
void RewardSlot::ShowToday(bool today) { ShowObject(TodayBoarder, today); }

void RewardSlot::OnClick() {
    if (RewardMessage* info = CalendarBootstrap::RewardMessageInfo()) info->ShowMessage(*this);
}

bool RewardSlot::GetReward() {
    const Reward* reward = GetRewardRecord();
    // The picked panel must wait for a successful grant. The slot's state is not changed here, so
    // the caller has to set it.
    if (!reward || !reward->GetThisReward()) return false;
    if (RewardMessage* picked = CalendarBootstrap::RewardMessagePicked()) picked->ShowMessage(*this);
    return true;
}

}  // namespace greyfen
