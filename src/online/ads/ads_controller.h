#pragma once

#include "engine/ads/ad_service.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Analytics;
}

namespace greyfen {

/// Owns the game's side of the ads: shows a banner from the start, shows rewarded and interstitial ads on
/// request, passes the ad events to whoever listens here and reports impressions and their revenue to the
/// analytics. The first one lives across scene loads; a later copy (each new load of the menu) builds nothing
/// and is destroyed at the end of its frame.
class AdsController final : public engine::Component {
public:
    static void Describe(engine::Schema<AdsController>& schema);

    /// The published controller, or nullptr.
    static AdsController* Instance();

    /// Asks for a rewarded ad; what becomes of it arrives only through the events below.
    void ShowRewarded();
    void ShowInterstitial();
    /// Hides the current banner, then takes the banner of that size and shows it.
    void CreateBanner(engine::BannerSize size);
    void HideBanner();
    void ShowBanner();
    /// A size by its number: 0 standard, 1 large, 2 medium rectangle, 3 leaderboard.
    void SetBannerSize(int sizeID);
    /// A position by its number in BannerPosition's order (0 top, 1 bottom...).
    void SetBannerPosition(int positionEnum);
    /// Flips app-return ads; the first call turns them on.
    void ChangeAppReturnState();
    /// Whether a rewarded ad would show now.
    bool IsRewardedAdReady() const;

    /// The ad events, passed on as the service raises them.
    engine::Event<> OnRewardedAdLoaded;
    engine::Event<const std::string&> OnRewardedAdFailedToLoad;  ///< why
    engine::Event<> OnRewardedAdCompleted;
    engine::Event<> OnRewardedAdClosed;
    engine::Event<> OnInterstitialAdLoaded;
    engine::Event<const std::string&> OnInterstitialAdFailedToLoad;
    engine::Event<> OnInterstitialAdClosed;

    bool isAppReturnEnable = false;
    /// False when a rewarded ad is asked for, true when one completes.
    bool userRewardEarned = false;
    /// The ad service; nullptr without one (nothing shows, nothing is raised).
    engine::AdService* Manager = nullptr;
    engine::BannerView* bannerView = nullptr;

    /// The format names of the impression reports.
    static constexpr const char* kRewardedFormat = "Rewarded";
    static constexpr const char* kInterstitialFormat = "Interstitial";

protected:
    void Inject(engine::Container& context) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Loaded(engine::AdKind kind);
    void FailedToLoad(engine::AdKind kind, const std::string& reason);
    void Completed(engine::AdKind kind);
    void Closed(engine::AdKind kind);
    void Impression(engine::AdKind kind, const engine::AdImpression& impression);
    void ReportImpression(const engine::AdImpression& impression, const char* format);

    engine::Analytics* analytics_ = nullptr;
    bool listening_ = false;
};

}  // namespace greyfen
