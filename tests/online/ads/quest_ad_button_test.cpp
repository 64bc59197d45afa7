#include "online/ads/quest_ad_button.h"

#include "engine/ads/ad_service.h"
#include "engine/analytics/analytics.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/room_service.h"
#include "online/ads/ads_controller.h"
#include "quests/side_quests/side_quests_fixture.h"
#include "support/room_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using greyfen::AdQuestByAdButton;
using greyfen::AdsController;
using greyfen::QuestAdButtonActivator;
using testing::ElementsAre;

class StillBanner final : public engine::BannerView {
public:
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool Shown() const override { return shown_; }
    void SetPosition(engine::BannerPosition) override {}
    engine::BannerPosition Position() const override { return engine::BannerPosition::top; }
    engine::BannerSize Size() const override { return {}; }

private:
    bool shown_ = false;
};

/// An ad service whose ads are ready when the test says so and end as the test says.
class ScriptedAds final : public engine::AdService {
public:
    bool ready = true;
    std::vector<engine::AdKind> shown;

    std::string_view ShortName() const override { return "scripted"; }
    bool IsReady(engine::AdKind) const override { return ready; }
    void Show(engine::AdKind kind) override { shown.push_back(kind); }
    engine::BannerView& Banner(engine::BannerSize) override { return banner_; }
    void SetAppReturnEnabled(bool) override {}
    bool AppReturnEnabled() const override { return false; }

    /// The rewarded ad ends: watched to its end or closed before.
    void End(bool watched) {
        if (watched) OnCompleted.Raise(engine::AdKind::rewarded);
        OnClosed.Raise(engine::AdKind::rewarded);
    }

private:
    StillBanner banner_;
};

/// The board of the side quests fixture with the ad button and its activator as the quest panel holds them,
/// under the lasting ads controller, on a device that may join a room of a loopback server.
class QuestAdButtonTest : public testing_support::RoomTest<testing_support::SideQuestsTest> {
protected:
    QuestAdButtonTest() : store_(content_.Root()), analytics_(folder) {
        engine_.ProjectContext().Bind<engine::AdService>(ads_);
        engine_.ProjectContext().Bind(analytics_);
        UseRooms(store_);
        MakeController();
        adsObject_ = &scene_->CreateObject("Ads");
        adsObject_->AddComponent<AdsController>();
        Frame();

        panel_ = &scene_->CreateObject("Panel");
        panel_->SetActive(false);
        buttonObject_ = &panel_->CreateChild("AdQuests");
        buttonObject_->SetActive(false);
        button_ = &buttonObject_->AddComponent<AdQuestByAdButton>();
        panel_->AddComponent<QuestAdButtonActivator>().questAdButton = buttonObject_;
    }

    // The controller lets go of the ad service, which goes before the engine.
    ~QuestAdButtonTest() override {
        adsObject_->Destroy();
        Frame();
    }

    /// The quest tab shown anew.
    void OpenTheBoard() {
        panel_->SetActive(false);
        panel_->SetActive(true);
        Frame();
    }

    int BoardQuests() {
        int held = 0;
        for (int i = 0; i < 3; ++i) held += Board(i).HasQuest() ? 1 : 0;
        return held;
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        if (!folder.Exists("analytics.jsonl")) return names;
        std::istringstream text(folder.ReadText("analytics.jsonl"));
        for (std::string line; std::getline(text, line);) {
            const auto json = nlohmann::json::parse(line);
            if (json.contains("event")) names.push_back(json["event"]["name"].get<std::string>());
        }
        return names;
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    ScriptedAds ads_;
    engine::Analytics analytics_;
    engine::SceneObject* adsObject_ = nullptr;
    engine::SceneObject* panel_ = nullptr;
    engine::SceneObject* buttonObject_ = nullptr;
    AdQuestByAdButton* button_ = nullptr;
};

TEST_F(QuestAdButtonTest, TheButtonShowsOfflineWithAnAdReadyAndHidesOnlineOrWithoutOne) {
    ads_.ready = false;
    OpenTheBoard();
    EXPECT_FALSE(buttonObject_->ActiveSelf());
    ads_.ready = true;
    OpenTheBoard();
    EXPECT_TRUE(buttonObject_->ActiveSelf());

    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnected(); }));
    OpenTheBoard();
    EXPECT_FALSE(buttonObject_->ActiveSelf());  // connected, not yet in a room: still online
    // Hidden, the button grants nothing for an ad that another panel shows.
    AdsController::Instance()->ShowRewarded();
    ads_.End(true);
    EXPECT_EQ(BoardQuests(), 0);
}

TEST_F(QuestAdButtonTest, AnyRewardedAdThatClosesGrantsTwoQuestsWatchedToItsEndOrNot) {
    OpenTheBoard();
    ASSERT_TRUE(buttonObject_->ActiveInHierarchy());
    button_->PlayAd();
    EXPECT_THAT(ads_.shown, ElementsAre(engine::AdKind::rewarded));
    ads_.End(false);  // closed early: the quests hang on the closing alone
    EXPECT_EQ(BoardQuests(), 2);
    EXPECT_THAT(Events(), ElementsAre(AdQuestByAdButton::kNewQuestsEvent));
    EXPECT_FALSE(AdsController::Instance()->userRewardEarned);

    // The last free slot takes one of the next two; then the board is full, and the event still goes out.
    ads_.End(true);
    EXPECT_EQ(BoardQuests(), 3);
    ads_.End(true);
    EXPECT_EQ(BoardQuests(), 3);
    EXPECT_THAT(Events(), ElementsAre(AdQuestByAdButton::kNewQuestsEvent, AdQuestByAdButton::kNewQuestsEvent,
                                      AdQuestByAdButton::kNewQuestsEvent));

    // Closing the tab stops the grants.
    panel_->SetActive(false);
    for (int i = 0; i < 3; ++i) Board(i).DeleteQuest();
    ads_.End(true);
    EXPECT_EQ(BoardQuests(), 0);
    EXPECT_EQ(Events().size(), 3u);
}

}  // namespace
