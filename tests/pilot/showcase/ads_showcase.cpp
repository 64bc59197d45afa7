/*
 * Shows a rewarded ad over the menu and leaves it open for the picture.
 */
#include "pilot/showcase/ads_showcase.h"

#include "online/ads/ads_controller.h"
#include "pilot/pilot.h"

#include <stdexcept>

namespace pilot {

std::vector<MenuShowcase> AdsShowcases() {
    return {{"card", [](Pilot& pilot) {
                 pilot.LoadScene("Menu");
                 pilot.Wait(1.5);  // the ads load
                 auto* ads = greyfen::AdsController::Instance();
                 // A missing controller and an ad that has not loaded yet both end here.
                 if (!ads || !ads->IsRewardedAdReady()) throw std::runtime_error("no rewarded ad is ready");
                 ads->ShowRewarded();
                 pilot.Wait(0.5);
             }}};
}

}  // namespace pilot
