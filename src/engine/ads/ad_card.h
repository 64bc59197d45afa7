#pragma once

#include "engine/ads/ad_service.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {

class SceneObject;
class UiText;

/// The local ad service's full-screen card: a countdown in whole seconds and a close button that ends it
/// early. The service reads what the player asked for; the card only shows.
class AdCard final : public Component {
public:
    static void Describe(Schema<AdCard>& schema);

    /// Shows the caption of the kind: the reward's for a rewarded ad, the plain one for the others.
    void SetKind(AdKind kind);
    void SetSecondsLeft(int seconds);
    /// The close button's action.
    void Close() { closeAsked_ = true; }
    bool CloseAsked() const { return closeAsked_; }

    Ref<UiText> countdown;
    Ref<SceneObject> rewardedCaption;
    Ref<SceneObject> plainCaption;

private:
    bool closeAsked_ = false;
};

/// The local ad service's banner: a strip placed inside its screen canvas by the banner's position.
class AdBanner final : public Component {
public:
    static void Describe(Schema<AdBanner>& schema);

    void Place(BannerPosition position, BannerSize size);

    Ref<SceneObject> strip;
    /// Canvas units for one point of the banner's size.
    float unitsPerPoint = 2;
};

}  // namespace engine
