/*
 * Runs the ads controller against the engine's local ad service and checks what comes out at three
 * ends: the events a listener hears, the state of the service, and the lines analytics writes into
 * the save folder. The fixture binds analytics and ads into the project context first; the
 * controller is then built from its shipped template and gets one frame to start. Time moves only
 * when a test advances it, so loads and cards end at known moments. The last test needs no
 * controller: it repeats the activation of analytics over one device folder.
 */
#include "online/ads/ads_controller.h"

#include "core/popups/popup_fixture.h"
#include "engine/ads/ad_card.h"
#include "engine/ads/local_ads.h"
#include "engine/analytics/analytics.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "online/ads/analytics_activator.h"
#include "online/ads/rewarded_ads_button.h"
#include "support/save_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using greyfen::AdsController;
using nlohmann::ordered_json;
using testing::ElementsAre;
using testing::IsEmpty;

/// Hears what the controller passes on.
class Listener final : public engine::Component {
public:
    // Kept in order of arrival, because the tests compare the whole sequence: a reward has to be
    // heard before the close of its ad.
    std::vector<std::string> heard;
    void Completed() { heard.emplace_back("completed"); }
    void Closed() { heard.emplace_back("closed"); }
    void Failed(const std::string&) { heard.emplace_back("failed"); }
    void InterstitialClosed() { heard.emplace_back("interstitial closed"); }
};

class AdsControllerTest : public testing_support::SaveFolder, public testing_support::ShippedContentTest {
protected:
    // Tests that want ads call this before MakeController, so that both services are in the
    // context by the controller's first frame. The state decides how loads end: ready ones
    // succeed, failing ones report an error.
    void StartAds(engine::LocalAdState state) {
        analytics_ = std::make_unique<engine::Analytics>(folder);
        engine_.ProjectContext().Bind(*analytics_);
        // These durations set the waits in the tests: 1.1 s is just past a load of 1 s, and 5.1 s
        // just past a card of 5 s.
        ads_ = &engine_.AddSystem<engine::LocalAds>(
            engine_, engine::LocalAdSettings{.state = state, .cardSeconds = 5, .loadSeconds = 1, .drawBanner = true});
        // Bound under the interface, while ads_ keeps the concrete type for the card and the
        // listener counts.
        engine_.ProjectContext().Bind<engine::AdService>(*ads_);
    }
    /// A controller as a scene holds one, after the frame of its start.
    engine::Ref<AdsController> MakeController() {
        // Held as a Ref because a second controller is destroyed during the frame below: the Ref
        // then tests false, where a plain pointer would dangle.
        engine::Ref<AdsController> controller =
            engine::Instantiate("templates/ads/ads_controller.json", *scene_).GetComponent<AdsController>();
        Frame();
        return controller;
    }
    // Call it before advancing past the load time, or a load that fails in that second goes
    // unheard.
    Listener& Listen(AdsController& controller) {
        auto& listener = scene_->CreateObject("Listener").AddComponent<Listener>();
        controller.OnRewardedAdCompleted.Add(&listener, &Listener::Completed);
        controller.OnRewardedAdClosed.Add(&listener, &Listener::Closed);
        controller.OnRewardedAdFailedToLoad.Add(&listener, &Listener::Failed);
        controller.OnInterstitialAdClosed.Add(&listener, &Listener::InterstitialClosed);
        return listener;
    }
    /// The analytics lines as "service: name" for events, "service: adRevenue" for revenue records.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // A missing file counts as nothing recorded and gives an empty list.
        if (!folder.Exists("analytics.jsonl")) return lines;
        std::istringstream text(folder.ReadText("analytics.jsonl"));
        for (std::string line; std::getline(text, line);) {
            const auto json = ordered_json::parse(line);
            const std::string service = json["service"];
            // An event named ad_impression from the service "events" becomes "events:
            // ad_impression". Records with neither key add no entry.
            if (json.contains("event")) lines.push_back(service + ": " + json["event"]["name"].get<std::string>());
            if (json.contains("adRevenue")) lines.push_back(service + ": adRevenue");
        }
        return lines;
    }
    // Gives the first event of that name, or a null value when there is none. The ordered type
    // matters: it keeps the keys as they were written, while plain json would sort them and change
    // the dump that a test compares as text.
    ordered_json LineNamed(const std::string& name) const {
        std::istringstream text(folder.ReadText("analytics.jsonl"));
        for (std::string line; std::getline(text, line);) {
            auto json = ordered_json::parse(line);
            if (json.contains("event") && json["event"]["name"] == name) return json;
        }
        return {};
    }

    std::unique_ptr<engine::Analytics> analytics_;
    engine::LocalAds* ads_ = nullptr;
};

TEST_F(AdsControllerTest, TheFirstControllerIsPublishedKeptAcrossLoadsAndShowsTheStandardBanner) {
    StartAds(engine::LocalAdState::ready);
    AdsController& first = *MakeController();
    EXPECT_EQ(AdsController::Instance(), &first);
    // The template was built in the test's scene, so the controller has moved itself to the scene
    // that outlives loads.
    EXPECT_EQ(&first.Owner().GetScene(), &engine_.Scenes().LastingScene());
    ASSERT_NE(first.bannerView, nullptr);
    EXPECT_TRUE(first.bannerView->Shown());
    EXPECT_EQ(first.bannerView->Size(), engine::BannerSize::Standard());

    // A later copy (the menu loaded again) builds nothing and is gone at the end of its frame: no standard
    // banner of its own beside the first one's larger view.
    first.SetBannerSize(1);
    EXPECT_FALSE(MakeController());
    EXPECT_FALSE(ads_->Banner(engine::BannerSize::Standard()).Shown());
    first.HideBanner();
    EXPECT_FALSE(first.bannerView->Shown());
    EXPECT_EQ(first.bannerView->Size(), engine::BannerSize::Large());
    EXPECT_EQ(AdsController::Instance(), &first);
    // One listener each shows that the second controller left no subscription behind; with two, a
    // single completed ad would be handled twice.
    EXPECT_EQ(ads_->OnCompleted.ListenerCount(), 1u);
    EXPECT_EQ(ads_->OnImpression.ListenerCount(), 1u);
    first.Owner().Destroy();
    // Destroy takes effect by the end of a frame, so the instance and the subscriptions are
    // checked after one has run.
    Frame();
    EXPECT_EQ(AdsController::Instance(), nullptr);
    EXPECT_EQ(ads_->OnCompleted.ListenerCount(), 0u);
    EXPECT_EQ(ads_->OnLoaded.ListenerCount(), 0u);
}

TEST_F(AdsControllerTest, AWatchedRewardedAdEarnsTheRewardAndReportsItsImpression) {
    StartAds(engine::LocalAdState::ready);
    AdsController& controller = *MakeController();
    Listener& listener = Listen(controller);
    Advance(1.1);
    ASSERT_TRUE(controller.IsRewardedAdReady());
    // Set by hand to stand for an earlier reward. Showing an ad has to clear it, or an ad closed
    // early would still look rewarded.
    controller.userRewardEarned = true;
    controller.ShowRewarded();
    EXPECT_FALSE(controller.userRewardEarned);
    ASSERT_NE(ads_->Card(), nullptr);
    EXPECT_EQ(ads_->Card()->countdown->Text(), "5");  // the shipped card
    Advance(5.1);
    EXPECT_THAT(listener.heard, ElementsAre("completed", "closed"));
    EXPECT_TRUE(controller.userRewardEarned);

    // One watched ad leaves three lines in this order: the impression as an event, the same
    // impression as a revenue record, then the event for the rewarded ad.
    EXPECT_THAT(Lines(), ElementsAre("events: ad_impression", "revenue: adRevenue", "revenue: Ad rewarded"));
    EXPECT_EQ(LineNamed("ad_impression")["event"]["parameters"].dump(),
              R"({"ad_platform":"local","ad_source":"local.rewarded","ad_unit_name":"templates/ads/ad_card.json",)"
              R"("ad_format":"Rewarded","currency":"USD","value":0.0})");
}

TEST_F(AdsControllerTest, AnEarlyCloseOfTheShippedCardEarnsNothing) {
    StartAds(engine::LocalAdState::ready);
    AdsController& controller = *MakeController();
    Listener& listener = Listen(controller);
    Advance(1.1);
    controller.ShowRewarded();
    Advance(1);
    // The card is closed after 1 s of its 5, so the close is heard without a completion before it.
    Click(ads_->Card()->Owner(), "Window/Close");
    Frame();
    EXPECT_THAT(listener.heard, ElementsAre("closed"));
    EXPECT_FALSE(controller.userRewardEarned);

    controller.ShowInterstitial();  // the rewarded one is loading again; the interstitial still waits
    Advance(5.1);
    // The list still holds the earlier "closed"; the interstitial adds its own event and no
    // reward.
    EXPECT_THAT(listener.heard, ElementsAre("closed", "interstitial closed"));
    EXPECT_EQ(Lines().back(), "revenue: Ad interstitial");
}

TEST_F(AdsControllerTest, FailedLoadsAreReportedAndPassedOn) {
    StartAds(engine::LocalAdState::failing);
    AdsController& controller = *MakeController();
    Listener& listener = Listen(controller);
    Advance(1.1);
    // Both kinds of ad fail to load and both failures reach analytics, but the listener hears a
    // single "failed", the one for the rewarded ad.
    EXPECT_THAT(Lines(), ElementsAre("events: Add_InterstitialFailed", "events: Add_RewardedFailedToLoad"));
    EXPECT_THAT(listener.heard, ElementsAre("failed"));
    EXPECT_FALSE(controller.IsRewardedAdReady());
    // Asking for an ad that is not ready reports a failure at once, with no frame in between, and
    // opens no card.
    controller.ShowRewarded();
    EXPECT_THAT(listener.heard, ElementsAre("failed", "failed"));
    EXPECT_EQ(ads_->Card(), nullptr);
}

TEST_F(AdsControllerTest, BannerAndAppReturnOperations) {
    StartAds(engine::LocalAdState::ready);
    AdsController& controller = *MakeController();
    controller.SetBannerSize(1);
    EXPECT_EQ(controller.bannerView->Size(), engine::BannerSize::Large());
    EXPECT_TRUE(controller.bannerView->Shown());
    controller.SetBannerSize(7);  // no such size: nothing changes
    EXPECT_EQ(controller.bannerView->Size(), engine::BannerSize::Large());
    controller.SetBannerPosition(1);
    EXPECT_EQ(controller.bannerView->Position(), engine::BannerPosition::bottom);
    // Indexes outside the range are ignored, not clamped: the position stays at bottom, which
    // index 1 chose, where a fall back to index 0 would move it.
    controller.SetBannerPosition(-1);
    EXPECT_EQ(controller.bannerView->Position(), engine::BannerPosition::bottom);
    controller.HideBanner();
    EXPECT_FALSE(controller.bannerView->Shown());
    controller.ShowBanner();
    EXPECT_TRUE(controller.bannerView->Shown());

    // Each call flips the state, and the controller's flag and the service have to change
    // together.
    controller.ChangeAppReturnState();
    EXPECT_TRUE(controller.isAppReturnEnable);
    EXPECT_TRUE(ads_->AppReturnEnabled());
    controller.ChangeAppReturnState();
    EXPECT_FALSE(ads_->AppReturnEnabled());
}

TEST_F(AdsControllerTest, WithoutAnAdServiceNothingShowsAndNothingBreaks) {
    // Analytics is bound by hand here because StartAds would bind an ad service as well.
    analytics_ = std::make_unique<engine::Analytics>(folder);
    engine_.ProjectContext().Bind(*analytics_);
    AdsController& controller = *MakeController();
    Listener& listener = Listen(controller);
    controller.ShowRewarded();
    controller.ShowInterstitial();
    EXPECT_FALSE(controller.IsRewardedAdReady());
    EXPECT_EQ(controller.bannerView, nullptr);
    // With no service the request is dropped in silence, unlike a service whose load failed, which
    // makes the listener hear "failed".
    EXPECT_THAT(listener.heard, IsEmpty());
}

TEST_F(AdsControllerTest, ARewardedAdsButtonOfAnyPanelAsksTheLastingController) {
    StartAds(engine::LocalAdState::ready);
    // The button is given no controller and starts before one exists, so it has to find the
    // controller after its own start.
    auto& panelButton = scene_->CreateObject("Watch").AddComponent<greyfen::RewardedAdsButton>();
    panelButton.ShowAd();  // no controller yet: nothing, and no error
    Advance(1.1);
    EXPECT_EQ(ads_->Card(), nullptr);

    AdsController& controller = *MakeController();
    Listener& listener = Listen(controller);
    Advance(1.1);
    panelButton.ShowAd();
    ASSERT_NE(ads_->Card(), nullptr);
    Advance(5.1);
    EXPECT_THAT(listener.heard, ElementsAre("completed", "closed"));
}

TEST(AnalyticsActivator, OnlyTheFirstRunOnADeviceCountsAsAFirstActivation) {
    // One folder stands for one device, and the three runs share what is stored in it.
    testing_support::SaveFolder device;
    std::vector<bool> asUpdate;
    for (int run = 0; run < 3; ++run) {
        engine::SettingsStore settings(device.folder);  // each run reads the store anew
        engine::Analytics analytics(device.folder);
        greyfen::AnalyticsActivator::Activate(analytics, settings, "6f1d2c8e-4b7a-4e39-9a51-0c3e7b2d9f64", "");
        EXPECT_TRUE(analytics.Revenue().Activated());
        analytics.Revenue().SetCrashReporting(false);
        EXPECT_EQ(settings.GetInt(greyfen::AnalyticsActivator::kFirstLaunchKey), 1);
    }
    std::istringstream text(device.folder.ReadText("analytics.jsonl"));
    // Each line must be an activation record, since any other would throw at the conversion to
    // bool. Three values therefore mean one line per run.
    for (std::string line; std::getline(text, line);)
        asUpdate.push_back(ordered_json::parse(line)["activation"]["firstActivationAsUpdate"].get<bool>());
    // The first run finds no launch key and reports false; the next two find the stored 1 and
    // report true.
    EXPECT_THAT(asUpdate, ElementsAre(false, true, true));
}

}  // namespace
