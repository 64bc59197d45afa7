/*
 * Stands between the game and the ad service: it passes show requests on, re-raises the service's
 * events as its own by ad kind, and reports impressions to analytics. One controller is published
 * through a static reference and kept across scene loads; later copies destroy themselves in
 * Start. Injection has to come before Start, which uses the service to create the banner and
 * subscribe. Without a service the requests do nothing, and without analytics the events are still
 * raised but nothing is logged.
 */
#include "online/ads/ads_controller.h"

#include "engine/analytics/analytics.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"

#include <array>

namespace greyfen {
namespace {

engine::Ref<AdsController>& InstanceRef() {
    static engine::Ref<AdsController> instance;
    return instance;
}

/// The revenue record's fixed placement: the game has one.
constexpr const char* kPlacementId = "AdplacementID";
constexpr const char* kPlacementName = "PlacementName";

}  // namespace

void AdsController::Describe(engine::Schema<AdsController>& schema) {
    schema.Action("ShowRewarded", &AdsController::ShowRewarded);
    schema.Action("ShowInterstitial", &AdsController::ShowInterstitial);
    schema.Action("HideBanner", &AdsController::HideBanner);
    schema.Action("ShowBanner", &AdsController::ShowBanner);
    schema.Action("ChangeAppReturnState", &AdsController::ChangeAppReturnState);
}

AdsController* AdsController::Instance() { return InstanceRef().Get(); }

void AdsController::Inject(engine::Container& context) {
    // A service that is already set wins over the container's. Either lookup may leave null, which
    // the methods below test for.
    if (!Manager) Manager = context.TryResolve<engine::AdService>();
    analytics_ = context.TryResolve<engine::Analytics>();
}

void AdsController::Start() {
    if (!Instance()) {
        InstanceRef() = this;
        Owner().KeepAcrossLoads();
    } else if (Instance() != this) {
        // A later copy (each new load of the menu) only goes: a banner and handlers of its own would stay behind
        // the published controller's, showing a second strip and reporting every ad twice until it is gone.
        Owner().Destroy();
        return;
    }
    // The controller is already published at this point, so Instance() works even when there is no
    // ad service.
    if (!Manager) return;
    CreateBanner(engine::BannerSize::Standard());
    Manager->OnLoaded.Add(this, &AdsController::Loaded);
    Manager->OnFailedToLoad.Add(this, &AdsController::FailedToLoad);
    Manager->OnCompleted.Add(this, &AdsController::Completed);
    Manager->OnClosed.Add(this, &AdsController::Closed);
    Manager->OnImpression.Add(this, &AdsController::Impression);
    // Marks that the handlers were added, so OnDestroy removes them just for the controller that
    // subscribed. A later copy or one without a service leaves the flag false.
    listening_ = true;
}

void AdsController::OnDestroy() {
    if (!listening_ || !Manager) return;
    Manager->OnLoaded.Remove(this, &AdsController::Loaded);
    Manager->OnFailedToLoad.Remove(this, &AdsController::FailedToLoad);
    Manager->OnCompleted.Remove(this, &AdsController::Completed);
    Manager->OnClosed.Remove(this, &AdsController::Closed);
    Manager->OnImpression.Remove(this, &AdsController::Impression);
    listening_ = false;
}

void AdsController::ShowRewarded() {
    // Cleared before the ad is shown, so a true value afterwards belongs to this showing and not
    // to an earlier one.
    userRewardEarned = false;
    if (Manager) Manager->Show(engine::AdKind::rewarded);
}

void AdsController::ShowInterstitial() {
    if (Manager) Manager->Show(engine::AdKind::interstitial);
}

void AdsController::CreateBanner(engine::BannerSize size) {
    if (!Manager) return;
    // The previous banner is hidden while bannerView still points to it; after the assignment
    // below it could no longer be reached from here.
    HideBanner();
    bannerView = &Manager->Banner(size);
    bannerView->Show();
}

void AdsController::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsController::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdsController::SetBannerSize(int sizeID) {
    static constexpr std::array sizes{engine::BannerSize::Standard(), engine::BannerSize::Large(),
                                      engine::BannerSize::MediumRectangle(), engine::BannerSize::Leaderboard()};
    // The number is an index into the table: 0 is standard, 1 large, 2 medium rectangle and 3
    // leaderboard. Any other number leaves the current banner as it is. A valid one also shows the
    // banner, even if it had been hidden.
    if (sizeID < 0 || sizeID >= static_cast<int>(sizes.size())) return;
    CreateBanner(sizes[static_cast<std::size_t>(sizeID)]);
}

void AdsController::SetBannerPosition(int positionEnum) {
    const auto& positions = engine::EnumNames<engine::BannerPosition>::values;
    // The position is an index into the enum's table of values, so its meaning follows the order
    // of that table. Nothing is remembered when there is no banner yet.
    if (!bannerView || positionEnum < 0 || positionEnum >= static_cast<int>(std::size(positions))) return;
    bannerView->SetPosition(positions[positionEnum].first);
}

void AdsController::ChangeAppReturnState() {
    isAppReturnEnable = !isAppReturnEnable;
    if (Manager) Manager->SetAppReturnEnabled(isAppReturnEnable);
}

bool AdsController::IsRewardedAdReady() const { return Manager && Manager->IsReady(engine::AdKind::rewarded); }

void AdsController::Loaded(engine::AdKind kind) {
    // Kinds other than these two, such as a banner's, raise nothing.
    if (kind == engine::AdKind::rewarded) OnRewardedAdLoaded.Raise();
    if (kind == engine::AdKind::interstitial) OnInterstitialAdLoaded.Raise();
}

void AdsController::FailedToLoad(engine::AdKind kind, const std::string& reason) {
    if (kind == engine::AdKind::rewarded) {
        // The log records just that loading failed; the reason goes to the listeners of the event.
        if (analytics_) analytics_->Events().LogEvent("Add_RewardedFailedToLoad");
        OnRewardedAdFailedToLoad.Raise(reason);
    } else if (kind == engine::AdKind::interstitial) {
        if (analytics_) analytics_->Events().LogEvent("Add_InterstitialFailed");
        OnInterstitialAdFailedToLoad.Raise(reason);
    }
}

void AdsController::Completed(engine::AdKind kind) {
    if (kind != engine::AdKind::rewarded) return;
    // Set before the event is raised, so listeners that read the flag already see the reward.
    userRewardEarned = true;
    OnRewardedAdCompleted.Raise();
}

void AdsController::Closed(engine::AdKind kind) {
    // Closing leaves userRewardEarned alone, so a listener can tell here whether the ad was
    // completed; the flag holds until the next ShowRewarded.
    if (kind == engine::AdKind::rewarded) OnRewardedAdClosed.Raise();
    if (kind == engine::AdKind::interstitial) OnInterstitialAdClosed.Raise();
}

void AdsController::Impression(engine::AdKind kind, const engine::AdImpression& impression) {
    if (kind == engine::AdKind::rewarded) ReportImpression(impression, kRewardedFormat);
    if (kind == engine::AdKind::interstitial) ReportImpression(impression, kInterstitialFormat);
}

// One impression produces three records: the ad_impression event, the revenue entry and a plain
// event named after the ad type. A rewarded ad with a revenue of 0.02 is logged with the value
// 0.02 in both of the first two, then as "Ad rewarded". The amount is passed on unconverted under
// the fixed currency USD.
void AdsController::ReportImpression(const engine::AdImpression& impression, const char* format) {
    if (!analytics_) return;
    const std::string platform(Manager ? Manager->ShortName() : "");
    analytics_->Events().LogEvent("ad_impression", {{"ad_platform", platform},
                                                    {"ad_source", impression.sourceUnitId},
                                                    {"ad_unit_name", impression.creativeId},
                                                    {"ad_format", std::string(format)},
                                                    {"currency", std::string("USD")},
                                                    {"value", impression.revenue}});
    // Wrapping the format in a string_view compares the characters; two plain char pointers would
    // be compared by address. A format other than the rewarded one is recorded as interstitial.
    const bool rewarded = std::string_view(format) == kRewardedFormat;
    analytics_->Revenue().LogAdRevenue({.revenue = impression.revenue,
                                        .currency = "USD",
                                        .adNetwork = impression.adNetwork,
                                        .placementId = kPlacementId,
                                        .placementName = kPlacementName,
                                        .adType = rewarded ? "rewarded" : "interstitial",
                                        .adUnitId = impression.sourceUnitId,
                                        .adUnitName = impression.creativeId,
                                        .precision = impression.precision,
                                        .payload = {{format, platform}}});
    analytics_->Revenue().LogEvent(rewarded ? "Ad rewarded" : "Ad interstitial");
}

}  // namespace greyfen
