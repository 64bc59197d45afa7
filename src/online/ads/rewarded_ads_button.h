#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Button;
}

namespace greyfen {

/// A button of any panel that asks the lasting ads controller for a rewarded ad: panels are made from
/// templates and cannot name the controller's object, so their button calls this one's ShowAd.
class RewardedAdsButton final : public engine::Component {
public:
    static void Describe(engine::Schema<RewardedAdsButton>& schema);

    /// Asks AdsController.Instance for a rewarded ad; without a controller it logs why and shows nothing.
    void ShowAd();

    engine::Ref<engine::Button> button;
};

}  // namespace greyfen
