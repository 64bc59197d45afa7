/*
 * Puts ad state on the screen: the caption and countdown of a full-screen card, and the place and
 * size of a banner strip. The card never ends itself; its close action only sets a flag for the
 * owner to poll. References are looked up on each call and an empty one is skipped.
 */
#include "engine/ads/ad_card.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <string>

namespace engine {

void AdCard::Describe(Schema<AdCard>& schema) {
    schema.Required("countdown", &AdCard::countdown);
    schema.Optional("rewardedCaption", &AdCard::rewardedCaption);
    schema.Optional("plainCaption", &AdCard::plainCaption);
    schema.Action("Close", &AdCard::Close);
}

void AdBanner::Describe(Schema<AdBanner>& schema) {
    schema.Required("strip", &AdBanner::strip);
    schema.Optional("unitsPerPoint", &AdBanner::unitsPerPoint);
}

void AdCard::SetKind(AdKind kind) {
    const bool rewarded = kind == AdKind::rewarded;
    if (auto* caption = rewardedCaption.Get()) caption->SetActive(rewarded);
    if (auto* caption = plainCaption.Get()) caption->SetActive(!rewarded);
}

// An overdue countdown, say -1, is shown as 0.
void AdCard::SetSecondsLeft(int seconds) {
    if (auto* text = countdown.Get()) text->SetText(std::to_string(seconds < 0 ? 0 : seconds));
}

void AdBanner::Place(BannerPosition position, BannerSize size) {
    auto* object = strip.Get();
    auto* rect = object ? object->GetComponent<UiRect>() : nullptr;
    if (!rect) return;
    glm::vec2 anchor{0.5f, 0.5f};
    switch (position) {
        case BannerPosition::top:
            anchor = {0.5f, 1};
            break;
        case BannerPosition::bottom:
            anchor = {0.5f, 0};
            break;
        case BannerPosition::topLeft:
            anchor = {0, 1};
            break;
        case BannerPosition::topRight:
            anchor = {1, 1};
            break;
        case BannerPosition::bottomLeft:
            anchor = {0, 0};
            break;
        case BannerPosition::bottomRight:
            anchor = {1, 0};
            break;
        case BannerPosition::center:
            break;
    }
    // Anchors and pivot share one point, so at position zero the strip lies flush with its edge or
    // corner: bottomRight gives {1, 0}, which joins the strip's lower right corner to its
    // parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetPosition({0, 0});
    // At 2 units a point, a 320 x 50 banner becomes 640 x 100.
    rect->SetSize({static_cast<float>(size.width) * unitsPerPoint, static_cast<float>(size.height) * unitsPerPoint});
}

}  // namespace engine
