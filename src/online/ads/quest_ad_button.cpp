/*
 * Connects the quest board to the rewarded ads. PlayAd only requests an ad; the reward comes
 * later, when the controller raises OnRewardedAdClosed and the subscription made in OnEnable calls
 * RewardWithQuest. The activator decides separately, at its own enabling, whether the button is
 * visible.
 */
#include "online/ads/quest_ad_button.h"

#include "engine/analytics/analytics.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "online/ads/ads_controller.h"
#include "quests/side_quests/quests_controller.h"

namespace greyfen {

void AdQuestByAdButton::Describe(engine::Schema<AdQuestByAdButton>& schema) {
    schema.Optional("questController", &AdQuestByAdButton::questController);
    schema.Action("PlayAd", &AdQuestByAdButton::PlayAd);
}

void AdQuestByAdButton::Inject(engine::Container& context) { analytics_ = context.TryResolve<engine::Analytics>(); }

void AdQuestByAdButton::OnEnable() {
    AdsController* ads = AdsController::Instance();
    // Skips a second subscription to the same controller, which would grant the quests twice for
    // one ad.
    if (!ads || listenedTo_.Get() == ads) return;
    ads->OnRewardedAdClosed.Add(this, &AdQuestByAdButton::RewardWithQuest);
    listenedTo_ = ads;
}

void AdQuestByAdButton::OnDisable() {
    // Unsubscribes from the controller remembered at enabling, not from whichever is published
    // now; if that one is gone there is nothing to remove.
    if (AdsController* ads = listenedTo_.Get())
        ads->OnRewardedAdClosed.Remove(this, &AdQuestByAdButton::RewardWithQuest);
    listenedTo_ = nullptr;
}

void AdQuestByAdButton::PlayAd() {
    if (AdsController* ads = AdsController::Instance()) {
        ads->ShowRewarded();
        return;
    }
    engine::Log::Warning("[AdQuestByAdButton] {}: no ads controller, no ad is shown", LogName());
}

void AdQuestByAdButton::RewardWithQuest() {
    QuestsController* quests = questController ? questController.Get() : QuestsController::singleton();
    if (quests) {
        quests->GenerateRandomQuest();
        quests->GenerateRandomQuest();
    } else {
        engine::Log::Warning("[AdQuestByAdButton] {}: no quest controller, no quest is added", LogName());
    }
    // Outside the branch above, so the event is logged even when no quest controller was found.
    if (analytics_) analytics_->Events().LogEvent(kNewQuestsEvent);
}

void QuestAdButtonActivator::Describe(engine::Schema<QuestAdButtonActivator>& schema) {
    schema.Optional("questAdButton", &QuestAdButtonActivator::questAdButton);
}

void QuestAdButtonActivator::OnEnable() {
    engine::SceneObject* button = questAdButton.Get();
    if (!button) return;
    const engine::RoomService* rooms = engine::RoomService::Find();
    const AdsController* ads = AdsController::Instance();
    // Without a room service the game counts as offline, while without an ads controller the
    // button is hidden. The readiness is read once here, so a later change shows only at the next
    // enabling.
    button->SetActive(!(rooms && rooms->IsConnected()) && ads && ads->IsRewardedAdReady());
}

}  // namespace greyfen
