/*
 * Lets a panel's button reach the ads controller through the "ShowAd" action, looking the
 * controller up at each press so that no reference to it has to be stored.
 */
#include "online/ads/rewarded_ads_button.h"

#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "online/ads/ads_controller.h"

namespace greyfen {

void RewardedAdsButton::Describe(engine::Schema<RewardedAdsButton>& schema) {
    schema.Optional("button", &RewardedAdsButton::button);
    schema.Action("ShowAd", &RewardedAdsButton::ShowAd);
}

void RewardedAdsButton::ShowAd() {
    if (auto* ads = AdsController::Instance()) {
        ads->ShowRewarded();
        return;
    }
    engine::Log::Warning("[RewardedAdsButton] {}: no ads controller, no ad is shown", LogName());
}

}  // namespace greyfen
