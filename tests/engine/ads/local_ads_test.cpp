/*
 * Runs the local ad service through engine frames and checks which events it raises, in what
 * order, and which card or banner objects it puts into the lasting scene. The fixture writes two
 * templates to a content folder and binds the store and the component registry to the project
 * context; Start then adds the service and hooks an event log to it. Tests advance the clock, call
 * Show and drain the log. Draining empties it, so an expectation covers just what happened since
 * the previous one.
 */
#include "engine/ads/local_ads.h"

#include "engine/ads/ad_card.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdKind;
using engine::LocalAdState;
using testing::ElementsAre;
using testing::IsEmpty;

// The three names given to AdCard match children below, which is how the tests reach the countdown
// and the captions. The button on Close calls back into the card on the root; the early closing
// test clicks it.
constexpr const char* kCard = R"({
  "components": [{"type": "Canvas"}, {"type": "AdCard", "countdown": "Seconds", "rewardedCaption": "Reward",
                                      "plainCaption": "Plain"}],
  "children": [
    {"name": "Seconds", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
    {"name": "Reward", "components": [{"type": "UiRect"}]},
    {"name": "Plain", "components": [{"type": "UiRect"}]},
    {"name": "Close", "components": [{"type": "UiRect"}, {"type": "UiImage"},
                                     {"type": "Button", "onClick": [{"target": ".", "call": "AdCard.Close"}]}]}
  ]
})";

// With 2 units per point, the strip of 640 by 100 units that the banner test expects stands for
// 320 by 50 points.
constexpr const char* kBanner = R"({
  "components": [{"type": "Canvas"}, {"type": "AdBanner", "strip": "Strip", "unitsPerPoint": 2}],
  "children": [{"name": "Strip", "components": [{"type": "UiRect"}]}]
})";

/// Writes down every event of the service as "event kind".
class EventLog {
public:
    // Registers this object by address for five events. The destructor has to remove the same five
    // pairs, or the service would go on calling a dead object; so the log must also die before the
    // service does.
    explicit EventLog(engine::AdService& ads) : ads_(ads) {
        ads.OnLoaded.Add(this, &EventLog::Loaded);
        ads.OnFailedToLoad.Add(this, &EventLog::Failed);
        ads.OnCompleted.Add(this, &EventLog::Completed);
        ads.OnClosed.Add(this, &EventLog::Closed);
        ads.OnImpression.Add(this, &EventLog::Impression);
    }
    ~EventLog() {
        ads_.OnLoaded.Remove(this, &EventLog::Loaded);
        ads_.OnFailedToLoad.Remove(this, &EventLog::Failed);
        ads_.OnCompleted.Remove(this, &EventLog::Completed);
        ads_.OnClosed.Remove(this, &EventLog::Closed);
        ads_.OnImpression.Remove(this, &EventLog::Impression);
    }
    // Leaves an empty list behind, so the next call returns only later events.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    void Note(const char* event, AdKind kind) { lines_.push_back(std::string(event) + " " + AdName(kind)); }
    static std::string AdName(AdKind kind) { return std::string(engine::AdKindName(kind)); }
    void Loaded(AdKind kind) { Note("loaded", kind); }
    // The reason text is dropped, so no test depends on its wording.
    void Failed(AdKind kind, const std::string&) { Note("failed", kind); }
    void Completed(AdKind kind) { Note("completed", kind); }
    void Closed(AdKind kind) { Note("closed", kind); }
    void Impression(AdKind kind, const engine::AdImpression&) { Note("impression", kind); }

    engine::AdService& ads_;
    std::vector<std::string> lines_;
};

class LocalAdsTest : public testing_support::EngineTest {
protected:
    // The store is built from the content folder's root, so content_ has to stay declared before
    // store_.
    LocalAdsTest() : store_(content_.Root()) {
        engine::RegisterEngineComponents(registry_);
        engine::RegisterEngineAssets(store_);
        engine_.ProjectContext().Bind<engine::AssetStore>(store_);
        engine_.ProjectContext().Bind<engine::ComponentRegistry>(registry_);
        content_.Write("templates/card.json", kCard);
        content_.Write("templates/banner.json", kBanner);
    }

    // Call it after the constructor has bound the store and registry. Loads take 1 s and a card
    // runs 5 s, which is why tests step 1.1 s to get past a load and 5.1 s to get past a card. The
    // log is hooked up before a frame runs, so it hears the first loads.
    engine::LocalAds& Start(LocalAdState state, bool drawBanner = false) {
        auto& ads = engine_.AddSystem<engine::LocalAds>(
            engine_, engine::LocalAdSettings{.state = state,
                                             .cardSeconds = 5,
                                             .loadSeconds = 1,
                                             .drawBanner = drawBanner,
                                             .cardTemplate = "templates/card.json",
                                             .bannerTemplate = "templates/banner.json"});
        log_ = std::make_unique<EventLog>(ads);
        return ads;
    }
    // Needs a card on screen: Card() is null otherwise and is not checked here.
    static std::string Countdown(const engine::LocalAds& ads) { return ads.Card()->countdown->Text(); }
    std::size_t LastingObjects() { return engine_.Scenes().LastingScene().RootCount(); }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    engine::ComponentRegistry registry_;
    // A member of the derived fixture goes before the base's engine_, so the log can still
    // unsubscribe from a live service.
    std::unique_ptr<EventLog> log_;
};

TEST_F(LocalAdsTest, AWatchedRewardedAdRaisesImpressionCompletedClosedAndLoadsTheNext) {
    auto& ads = Start(LocalAdState::ready);
    EXPECT_FALSE(ads.IsReady(AdKind::rewarded));
    // Just over the 1 s load time. The three card kinds load by themselves; the banner is not
    // among them.
    Advance(1.1);
    EXPECT_THAT(log_->Take(), ElementsAre("loaded interstitial", "loaded rewarded", "loaded appReturn"));
    ASSERT_TRUE(ads.IsReady(AdKind::rewarded));

    ads.Show(AdKind::rewarded);
    EXPECT_THAT(log_->Take(), ElementsAre("impression rewarded"));
    ASSERT_NE(ads.Card(), nullptr);
    EXPECT_EQ(Countdown(ads), "5");
    EXPECT_TRUE(ads.Card()->rewardedCaption->ActiveSelf());
    EXPECT_FALSE(ads.Card()->plainCaption->ActiveSelf());
    EXPECT_FALSE(ads.IsReady(AdKind::interstitial));  // nothing else shows over a card

    // 5 - 2.2 leaves 2.8 s, shown rounded up as "3".
    Advance(2.2);
    EXPECT_EQ(Countdown(ads), "3");
    EXPECT_THAT(log_->Take(), IsEmpty());
    // 5.2 s in all, so the card has run out. Completed has to come before closed, and the next
    // load needs another second.
    Advance(3);
    EXPECT_THAT(log_->Take(), ElementsAre("completed rewarded", "closed rewarded"));
    EXPECT_EQ(ads.Card(), nullptr);
    EXPECT_FALSE(ads.IsReady(AdKind::rewarded));
    Advance(1.1);
    EXPECT_THAT(log_->Take(), ElementsAre("loaded rewarded"));
    Frame();
    EXPECT_EQ(LastingObjects(), 0u);  // the card is gone
}

TEST_F(LocalAdsTest, ClosingEarlyRaisesClosedWithoutCompletedAndTheCardRunsInRealTime) {
    auto& ads = Start(LocalAdState::ready);
    Advance(1.1);
    log_->Take();
    engine_.GetTime().timeScale = 0;  // a paused game still counts the card down
    ads.Show(AdKind::rewarded);
    // 5 - 2.1 leaves 2.9 s, again shown as "3", although scaled time stands still.
    Advance(2.1);
    EXPECT_EQ(Countdown(ads), "3");
    ads.Card()->Owner().Find("Close")->GetComponent<engine::Button>()->Click();
    Frame();
    EXPECT_THAT(log_->Take(), ElementsAre("impression rewarded", "closed rewarded"));
    EXPECT_EQ(ads.Card(), nullptr);
    // Longer than the 2.9 s that were left plus the 1 s load: a card still counting would raise
    // completed here.
    Advance(6);
    EXPECT_THAT(log_->Take(), ElementsAre("loaded rewarded"));
}

TEST_F(LocalAdsTest, AnInterstitialShowsThePlainCaptionAndNeverCompletes) {
    auto& ads = Start(LocalAdState::ready);
    Advance(1.1);
    log_->Take();
    ads.Show(AdKind::interstitial);
    EXPECT_TRUE(ads.Card()->plainCaption->ActiveSelf());
    EXPECT_FALSE(ads.Card()->rewardedCaption->ActiveSelf());
    // The card has run its full 5 s, yet only closed follows the impression.
    Advance(5.1);
    EXPECT_THAT(log_->Take(), ElementsAre("impression interstitial", "closed interstitial"));
}

TEST_F(LocalAdsTest, WhatCannotShowRaisesFailedToLoadAndShowsNothing) {
    struct Case {
        LocalAdState state;
        std::vector<std::string> afterLoads;
    };
    // A service that is not ready stays silent about its loads, while a failing one reports each
    // kind once. Both answer Show with a failure.
    const Case cases[] = {
        {LocalAdState::notReady, {}},
        {LocalAdState::failing, {"failed interstitial", "failed rewarded", "failed appReturn"}},
    };
    for (const auto& [state, afterLoads] : cases) {
        // Each case needs a service in a fresh state, so it gets its own engine, sharing the
        // fixture's clock, store and registry.
        engine::Engine engine({.clock = &clock_, .capFrameRate = false});
        engine.ProjectContext().Bind<engine::AssetStore>(store_);
        engine.ProjectContext().Bind<engine::ComponentRegistry>(registry_);
        auto& ads = engine.AddSystem<engine::LocalAds>(
            engine, engine::LocalAdSettings{.state = state, .cardTemplate = "templates/card.json"});
        // Declared after the engine, so it unsubscribes before the service is destroyed.
        EventLog log(ads);
        // 600 frames of 1/60 s make 10 s, during which a failed load must not be reported twice.
        for (int frame = 0; frame < 600; ++frame) {
            clock_.Advance(1.0 / 60);
            engine.Frame();
        }
        EXPECT_EQ(log.Take(), afterLoads);
        EXPECT_FALSE(ads.IsReady(AdKind::rewarded));
        ads.Show(AdKind::rewarded);
        EXPECT_THAT(log.Take(), ElementsAre("failed rewarded"));
        EXPECT_EQ(ads.Card(), nullptr);
        EXPECT_EQ(engine.Scenes().LastingScene().RootCount(), 0u);
    }
}

TEST_F(LocalAdsTest, ASecondAdAskedForOverACardFailsAndLeavesTheFirstRunning) {
    auto& ads = Start(LocalAdState::ready);
    Advance(1.1);
    log_->Take();
    ads.Show(AdKind::rewarded);
    // Both requests fail while the card is up, the one of the same kind too, and neither disturbs
    // its countdown.
    ads.Show(AdKind::interstitial);
    ads.Show(AdKind::rewarded);
    EXPECT_THAT(log_->Take(), ElementsAre("impression rewarded", "failed interstitial", "failed rewarded"));
    Advance(5.1);
    EXPECT_THAT(log_->Take(), ElementsAre("completed rewarded", "closed rewarded"));
    EXPECT_TRUE(ads.IsReady(AdKind::interstitial));  // its load was not spent
}

TEST_F(LocalAdsTest, TheBannerIsPlacedByItsPositionAndGoesWhenHidden) {
    auto& ads = Start(LocalAdState::ready, /*drawBanner=*/true);
    engine::BannerView& banner = ads.Banner(engine::BannerSize::Standard());
    EXPECT_FALSE(banner.Shown());
    banner.Show();
    // The second Show on a visible banner must raise nothing: the log holds one load and one
    // impression.
    banner.Show();
    EXPECT_THAT(log_->Take(), ElementsAre("loaded banner", "impression banner"));
    Frame();
    ASSERT_EQ(LastingObjects(), 1u);
    auto* strip = engine_.Scenes().LastingScene().Root(0).Find("Strip")->GetComponent<engine::UiRect>();
    // Top centre is where a banner sits before a position is set; y runs from 0 at the bottom to 1
    // at the top.
    EXPECT_EQ(strip->AnchorMin(), glm::vec2(0.5f, 1));
    EXPECT_EQ(strip->Size(), glm::vec2(640, 100));
    // Moves the strip that already exists, at once and without a frame, so the pointer taken above
    // stays usable.
    banner.SetPosition(engine::BannerPosition::bottomRight);
    EXPECT_EQ(strip->AnchorMin(), glm::vec2(1, 0));
    EXPECT_EQ(strip->Pivot(), glm::vec2(1, 0));

    // Another size is another view, made hidden; the first stays as it is and stays valid.
    engine::BannerView& large = ads.Banner(engine::BannerSize::Large());
    EXPECT_NE(&large, &banner);
    EXPECT_FALSE(large.Shown());
    // Compared by address: asking for the same size again gives the same view.
    EXPECT_EQ(&ads.Banner(engine::BannerSize::Standard()), &banner);
    banner.Hide();
    Frame();
    EXPECT_EQ(LastingObjects(), 0u);
    // For banners, readiness follows what is on screen: false with both views hidden, true as soon
    // as the large one shows.
    EXPECT_FALSE(ads.IsReady(AdKind::banner));
    large.Show();
    EXPECT_TRUE(ads.IsReady(AdKind::banner));
    Frame();
    EXPECT_EQ(LastingObjects(), 1u);
    // Twice the height of the standard strip at the same width, which shows that the large view
    // was drawn and not the first one.
    EXPECT_EQ(engine_.Scenes().LastingScene().Root(0).Find("Strip")->GetComponent<engine::UiRect>()->Size(),
              glm::vec2(640, 200));
    large.Hide();
    Frame();
    EXPECT_EQ(LastingObjects(), 0u);
}

TEST_F(LocalAdsTest, AFailingServiceShowsNoBanner) {
    auto& ads = Start(LocalAdState::failing, /*drawBanner=*/true);
    // The failure is raised inside Show, with no time passing, and the view stays hidden.
    ads.Banner(engine::BannerSize::Standard()).Show();
    EXPECT_THAT(log_->Take(), ElementsAre("failed banner"));
    EXPECT_FALSE(ads.Banner(engine::BannerSize::Standard()).Shown());
    Frame();
    EXPECT_EQ(LastingObjects(), 0u);
}

TEST_F(LocalAdsTest, AppReturnAdsShowOnResumeOnlyWhileOn) {
    auto& ads = Start(LocalAdState::ready);
    Advance(1.1);
    log_->Take();
    // Pausing and resuming stands for leaving the app and coming back. The ad is loaded by now, so
    // the empty log is due to the switch being off by default.
    engine_.SetPaused(true);
    engine_.SetPaused(false);
    EXPECT_THAT(log_->Take(), IsEmpty());
    ads.SetAppReturnEnabled(true);
    engine_.SetPaused(true);
    engine_.SetPaused(false);
    EXPECT_THAT(log_->Take(), ElementsAre("impression appReturn"));
    EXPECT_EQ(ads.ShownKind(), AdKind::appReturn);
}

}  // namespace
