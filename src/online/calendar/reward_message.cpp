/*
 * Fills a panel with the details of one reward slot and can pass a take on to the calendar.
 * ShowMessage remembers the slot it was given, and GetReward later compares that slot with the one
 * the calendar offers free. The texts, sprite and rarity all come from the reward's rewardBase,
 * which is handed the reward record on each call.
 */
#include "online/calendar/reward_message.h"

#include "core/text/quality_text.h"
#include "crafting/toolset/panel_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_rarity_colors.h"
#include "online/calendar/awards_calendar.h"
#include "online/calendar/awards_items_set.h"
#include "online/calendar/reward_slot.h"

#include <string>

namespace greyfen {
void RewardMessage::Describe(engine::Schema<RewardMessage>& schema) {
    schema.Optional("itemName", &RewardMessage::itemName);
    schema.Optional("itemDescription", &RewardMessage::itemDescription);
    schema.Optional("itemDescriptionValues", &RewardMessage::itemDescriptionValues);
    schema.Optional("itemCount", &RewardMessage::itemCount);
    schema.Optional("itemSpite", &RewardMessage::itemSpite);
    schema.Optional("borderColor", &RewardMessage::borderColor);
    schema.Optional("qualityText", &RewardMessage::qualityText);
    schema.Action("Hide", &RewardMessage::Hide);
}

void RewardMessage::ShowMessage(RewardSlot& slot) {
    Owner().SetActive(true);
    currentSlot = &slot;
    const Reward* reward = slot.GetRewardRecord();
    // By now the panel is active and tied to the slot; without a reward or its rewardBase the
    // texts, sprite and colours are left untouched.
    if (!reward || !reward->rewardBase) return;
    const RewardBase& kind = *reward->rewardBase;
    SetText(itemName, kind.Name(*reward));
    SetText(itemDescription, kind.Description(*reward));
    SetText(itemDescriptionValues, kind.DescriptionValues(*reward));
    SetText(itemCount, std::to_string(reward->Count));
    if (engine::UiImage* image = itemSpite.Get()) image->SetSprite(kind.RewardSprite(*reward));
    // The rarity's name serves twice, as the source of the quality text and as the key for the
    // colour. An empty name gives an empty quality text.
    const std::string rarity(EnumName(kind.QualityEnum(*reward)));
    SetText(qualityText, rarity.empty() ? std::string() : QualityText(rarity));
    // One colour marks the name, the border and the quality text alike; without the colour table
    // they keep the colours they have.
    if (const ItemRarityColors* colors = ItemRarityColors::singleton()) {
        const engine::Color color = colors->GetRarityColor(rarity);
        if (engine::UiText* text = itemName.Get()) text->SetColor(color);
        if (engine::UiImage* image = borderColor.Get()) image->SetColor(color);
        if (engine::UiText* text = qualityText.Get()) text->SetColor(color);
    }
}

// The test that currentSlot is set matters: with no slot on either side the two null pointers
// would compare equal and a take would go ahead.
void RewardMessage::GetReward() {
    AwardsCalendar* calendar = AwardsCalendar::InUse();
    // Only the slot that the calendar offers free today: a tapped slot of any other state is not for taking.
    if (calendar && currentSlot && calendar->currentFreeSlot.Get() == currentSlot.Get())
        calendar->OnClick_GetFREEReward();
    // Runs whether or not the take was passed on, so the panel closes in both cases.
    Hide();
}

void RewardMessage::Hide() {
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

}  // namespace greyfen
