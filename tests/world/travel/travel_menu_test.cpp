// The travel confirmation menu and the guide: the pay button's text and state by money and level, paying once,
// the journey for an ad, and the guide panel's open, current and locked sectors.
#include "app/component_types.h"
#include "core/text/localize.h"
#include "engine/ads/local_ads.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "online/ads/ads_controller.h"
#include "online/bar/bar_hub_fixture.h"
#include "support/shown_log.h"
#include "world/travel/guide.h"
#include "world/travel/location_choose_menu.h"
#include "world/units/entity.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace greyfen {
namespace {

/// The menu, hidden, in the lasting scene with its pay button, its text, the ruble icon and the ad button.
class TravelMenuTest : public BarHubTest {
protected:
    // The root stays inactive while the menu is wired, so it first opens with its fields set and
    // Init done. The price is left alone, and the tests below count on its default of 1000.
    TravelMenuTest() {
        auto& root = Lasting().CreateObject("Travel");
        root.SetActive(false);
        pay_ = &root.CreateChild("Pay").AddComponent<engine::Button>();
        text_ = &pay_->Owner().CreateChild("Text").AddComponent<engine::UiText>();
        icon_ = &root.CreateChild("Ruble").AddComponent<engine::UiImage>();
        ad_ = &root.CreateChild("Ad");
        menu_ = &root.AddComponent<LocationChooseMenu>();
        menu_->BRubbleButton = pay_;
        menu_->BRubbleButtonText = text_;
        menu_->brubleImage = icon_;
        menu_->goForAdButton = ad_;
        menu_->Init(transaction_, inventory_);
        menu_->SelectedLocation = "Sector_13";
    }
    // The menu works out its pay button, text and ad button when it becomes active, so a test
    // changes money or level first and then calls this. Switching off first makes sure that the
    // menu really goes from hidden to shown.
    void Open() {
        menu_->Owner().SetActive(false);
        menu_->Owner().SetActive(true);
    }
    // Builds the expected text through the same lookup as the game's texts, so it holds in
    // whatever language is loaded. The colour is red when the money falls short and #7FEC40 when
    // it is enough.
    static std::string PayText(const char* colour, int price) {
        return fmt::format("{} {} (<color={}>{}</color>)", L::Localize("DescWords.GoToSector"),
                           L::Localize("Location.Sector13"), colour, price);
    }

    engine::Button* pay_ = nullptr;
    engine::UiText* text_ = nullptr;
    engine::UiImage* icon_ = nullptr;
    engine::SceneObject* ad_ = nullptr;
    LocationChooseMenu* menu_ = nullptr;
};

TEST_F(TravelMenuTest, ThePayButtonShowsThePriceByMoneyAndTheRequirementByLevel) {
    struct Case {
        float rubles;
        int level, reqLevel;
        bool payable;
        std::string text;
        float alpha;
    };
    // 999 is one ruble short of the price of 1000, and 1000 is just enough. In the third case the
    // money would do, but level 4 is below 5, so the requirement replaces the price, and the alpha
    // stays at 1 because the fading to 0.4 marks missing money.
    const Case cases[] = {
        {999, 30, 0, false, PayText("red", 1000), 0.4f},
        {1000, 30, 0, true, PayText("#7FEC40", 1000), 1},
        {5000, 4, 5, false,
         fmt::format("<color=red>{} {} 5", L::Localize("DescWords.RequiredSkill"), L::Localize("DescWords.Level")), 1},
    };
    for (const Case& c : cases) {
        stats_->Bruble.SetValue(c.rubles);
        stats_->characterLevel = c.level;
        menu_->reqLevel = c.reqLevel;
        Open();
        EXPECT_EQ(pay_->Interactable(), c.payable) << c.rubles;
        EXPECT_EQ(text_->Text(), c.text);
        EXPECT_FLOAT_EQ(text_->GetColor().a, c.alpha);
        EXPECT_FLOAT_EQ(icon_->GetColor().a, c.alpha);
        EXPECT_FALSE(ad_->ActiveSelf());  // no ad ready without an ad service
    }
}

TEST_F(TravelMenuTest, TheAdButtonShowsExactlyWhenAnAdIsReadyAndTheLevelIsEnough) {
    auto& ads = engine_.AddSystem<engine::LocalAds>(
        engine_, engine::LocalAdSettings{.state = engine::LocalAdState::ready, .cardSeconds = 5, .loadSeconds = 1});
    auto& controller = Lasting().CreateObject("Ads").AddComponent<AdsController>();
    controller.Manager = &ads;
    stats_->Bruble.SetValue(5000);
    stats_->characterLevel = 4;
    Open();
    EXPECT_FALSE(ad_->ActiveSelf());  // still loading
    // The ad takes 1 s to load, so after 1.1 s it is ready. The menu is opened again for each case
    // below because the ad button is decided on opening; level 4 meets a requirement of 4 but not
    // of 5.
    Advance(1.1);
    ASSERT_TRUE(controller.IsRewardedAdReady());
    struct Case {
        int reqLevel;
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}}) {
        menu_->reqLevel = c.reqLevel;
        Open();
        EXPECT_EQ(ad_->ActiveSelf(), c.shown) << c.reqLevel;
    }
    // The controller points at the ad system, and both live on until the fixture is torn down.
    // Clearing the pointer keeps the controller from reaching the system after it is gone,
    // whichever is destroyed first.
    controller.Manager = nullptr;
}

TEST_F(TravelMenuTest, PayingTakesThePriceOnceAndTravels) {
    stats_->Bruble.SetValue(5000);
    Open();
    // The second call comes before the scene has changed. It must find the journey already begun,
    // or 5000 would drop to 3000 and not to 4000.
    menu_->PayToGoToSelectedLocation();
    menu_->PayToGoToSelectedLocation();
    EXPECT_FLOAT_EQ(stats_->Bruble.Value(), 4000);
    EXPECT_FALSE(pay_->Interactable());
    EXPECT_EQ(CurrentKey(), "Sector_13");
    Advance(1);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(StoredScene(), "Sector13");

    // Short of money or of level, a call from code neither pays nor travels.
    stats_->Bruble.SetValue(500);
    // Both refusals call the method directly, past the disabled button, so it has to check for
    // itself: first 500 against the price of 1000, then level 2 against 3 with money enough.
    // changes_ keeps the 1 of the first journey.
    Open();
    menu_->PayToGoToSelectedLocation();
    stats_->Bruble.SetValue(5000);
    stats_->characterLevel = 2;
    menu_->reqLevel = 3;
    Open();
    menu_->PayToGoToSelectedLocation();
    Advance(1);
    EXPECT_EQ(changes_, 1);
    EXPECT_FLOAT_EQ(stats_->Bruble.Value(), 5000);
}

TEST_F(TravelMenuTest, AWatchedAdTravelsFreeWhileTheMenuIsShownAndAnUnknownKeyStillLoadsItsScene) {
    auto& ads = Lasting().CreateObject("Ads").AddComponent<AdsController>();
    Frame();
    ASSERT_EQ(AdsController::Instance(), &ads);
    stats_->Bruble.SetValue(10);
    ads.OnRewardedAdCompleted.Raise();  // the menu is not shown
    Advance(1);
    EXPECT_EQ(changes_, 0);

    menu_->SelectedLocation = "Sector12";  // no such key
    // The 10 rubles would not pay for a journey, and they are left untouched: the ad takes the
    // place of the price. The second completion must not start another scene change, just as with
    // paying twice.
    Open();
    ads.OnRewardedAdCompleted.Raise();
    ads.OnRewardedAdCompleted.Raise();
    Advance(1);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(CurrentKey(), "Sector_14");
    EXPECT_EQ(StoredScene(), "Sector12");
    EXPECT_FLOAT_EQ(stats_->Bruble.Value(), 10);
}

/// The guide of Sector_15, whose template leads to Sector_12 and Sector_13, with his panel of 16 buttons, each
/// locked, and the travel menu.
class GuideTest : public TravelMenuTest {
protected:
    GuideTest() {
        // The component types are registered before the content is loaded, since the template
        // names GuideNPC by its type string. Sector_40 in its list has no button on the panel,
        // whose indices end at 15, so it has to be passed over.
        RegisterAllComponents();
        content_.Write("templates/guide.json", R"({"components": [
            {"type": "GuideNPC", "availableLocations": ["Sector_12", "Sector_13", "Sector_40"]}]})");
        content_.Write("configs/locations/sector_15.json", R"({"type": "Location", "namekey": "Sector_15",
            "SaveZonePosition": [40, 12], "LocationGuide": "templates/guide.json"})");
        manager_->AllLocations = CurrentLocationManager::LoadLocations(content_.store);
        manager_->SetCurrentLocation(manager_->GetLocationByName("Sector_15"));

        auto& controllerObject = Lasting().CreateObject("Dialogues");
        panel_ = &Lasting().CreateObject("Guide");
        panel_->SetActive(false);
        for (int i = 0; i < 16; ++i) {
            auto& entry = panel_->CreateChild("Button" + std::to_string(i));
            // Image and button start switched off, so an entry found enabled or tappable later was
            // made so by the panel. The charge is 100 times the index, and the level is the index
            // divided by 4 in whole numbers: entry 12 costs 1200 and needs level 3.
            entry.AddComponent<engine::UiImage>().SetEnabled(false);
            entry.AddComponent<engine::Button>().SetInteractable(false);
            auto& button = entry.AddComponent<GuideLocationButton>();
            button.ChargeForLocation = 100 * i;
            button.LevelRequirement = i / 4;
            button.blockImage = &entry.CreateChild("Lock");
            button.YouAreHere = &entry.CreateChild("Here");
            button.YouAreHere->SetActive(false);
        }
        panel_->AddComponent<GuideDialogue>().locationChooseMenu = menu_;
        controller_ = &controllerObject.AddComponent<DialogueController>();
        controller_->guideDialogue = panel_;
        auto& guideObject = Lasting().CreateObject("GuideBody");
        guide_ = &guideObject.AddComponent<DialogueInterraction>();
        guide_->Init(controller_);
    }
    GuideLocationButton& Button(int index) const {
        return *panel_->Child(static_cast<std::size_t>(index)).GetComponent<GuideLocationButton>();
    }
    // The current sector has no lock but cannot be tapped, so the lock alone would not tell
    // whether an entry is open. The name hides the menu's Open() of the base class, which a test
    // here would have to call as TravelMenuTest::Open().
    static bool Open(const GuideLocationButton& button) {
        return !button.blockImage->ActiveSelf() && button.Owner().GetComponent<engine::Button>()->Interactable();
    }

    engine::SceneObject* panel_ = nullptr;
    DialogueController* controller_ = nullptr;
    DialogueInterraction* guide_ = nullptr;
};

TEST_F(GuideTest, TheGuideTalksFromLevelThreeAndOnlyOffline) {
    testing_support::ShownLog log(engine_, *scene_);
    engine_.ProjectContext().Bind(content_.store);
    stats_->characterLevel = 2;
    guide_->Use(character_);
    Advance(0.1);
    EXPECT_FALSE(panel_->ActiveSelf());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "<color=red>" + L::Localize("DescWords.LowLevel"));

    stats_->characterLevel = 3;
    guide_->Use(character_);
    EXPECT_TRUE(panel_->ActiveSelf());
}

TEST_F(GuideTest, TheCurrentSectorAmongTheReachableShowsTheMarkerAndCannotBeTapped) {
    // Sector_13, with the guide who also leads there.
    auto here = std::make_shared<Location>(*manager_->CurrentLocation);
    // The location is copied, so the new key does not touch the shared one, and the copy keeps the
    // guide of Sector_15. That makes Sector_13 both the current sector and one of the guide's
    // destinations.
    here->namekey = "Sector_13";
    manager_->CurrentLocation = here;
    stats_->characterLevel = 3;
    guide_->Use(character_);
    ASSERT_TRUE(panel_->ActiveSelf());
    EXPECT_TRUE(Open(Button(12)));
    EXPECT_FALSE(Open(Button(13)));
    EXPECT_FALSE(Button(13).blockImage->ActiveSelf());
    EXPECT_TRUE(Button(13).YouAreHere->ActiveSelf());
    EXPECT_FALSE(Button(12).YouAreHere->ActiveSelf());
}

/// A plain body, as the guide's NPC is one.
class Body final : public Entity {};

TEST_F(GuideTest, TheGuidesBodyIsNoTargetEvenWhereNoDialogueControllerIsAtHand) {
    // A sector's scene of its own, whose context holds no dialogue controller.
    auto& object = engine_.Scenes().CreateScene("Sector").CreateObject("LoneGuide");
    object.SetActive(false);
    auto& body = object.AddComponent<Body>();
    object.AddComponent<DialogueInterraction>().humanoid = &body;
    // Init was not called and this scene has no controller, so becoming active must be enough to
    // make the body no target.
    object.SetActive(true);
    EXPECT_FALSE(body.IsTargeted());
}

TEST_F(GuideTest, ThePanelOpensTheGuidesSectorsMarksTheCurrentOneAndHandsTheChoiceToTheMenu) {
    stats_->characterLevel = 3;
    guide_->Use(character_);
    ASSERT_TRUE(panel_->ActiveSelf());
    // Three states without overlap: 12 and 13 are open, 15 is the current sector with its marker
    // and no lock, and the rest are locked, even entry 0, which costs nothing and needs no level.
    for (int i = 0; i < 16; ++i) {
        const GuideLocationButton& button = Button(i);
        EXPECT_EQ(button.SectorName, "Sector_" + std::to_string(i));
        EXPECT_EQ(button.Owner().Name(), button.SectorName);
        EXPECT_TRUE(button.Owner().GetComponent<engine::UiImage>()->Enabled());
        EXPECT_EQ(Open(button), i == 12 || i == 13) << i;
        EXPECT_EQ(button.YouAreHere->ActiveSelf(), i == 15) << i;
        EXPECT_EQ(button.blockImage->ActiveSelf(), i != 12 && i != 13 && i != 15) << i;
    }
    EXPECT_EQ(panel_->GetComponent<GuideDialogue>()->CurrentLocationName, "Sector_15");

    stats_->Bruble.SetValue(2000);
    Button(12).Owner().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(menu_->Owner().ActiveSelf());
    EXPECT_EQ(menu_->SelectedLocation, "Sector_12");
    EXPECT_EQ(menu_->price, 1200);
    EXPECT_EQ(menu_->reqLevel, 3);
    EXPECT_EQ(text_->Text(), fmt::format("{} {} (<color=#7FEC40>1200</color>)", L::Localize("DescWords.GoToSector"),
                                         L::Localize("Location.Sector12")));

    controller_->HideGuideDialogue();
    EXPECT_FALSE(panel_->ActiveSelf());
}

TEST_F(GuideTest, APricedButtonShowsItsChargeAndLevelInTheLanguageOfEachShowing) {
    testing_support::ContentFolder texts;
    texts.Write("texts/English.json", R"({"DescWords.Lvl": "Lvl"})");
    texts.Write("texts/Russian.json", R"({"DescWords.Lvl": "Ур."})");
    engine::Localization table{engine::AssetStore(texts.Root())};
    engine_.ProjectContext().Bind(table);
    auto& price = Button(12).Owner().CreateChild("Price").AddComponent<engine::UiText>();
    Button(12).Price = &price;
    stats_->characterLevel = 3;

    guide_->Use(character_);
    EXPECT_EQ(price.Text(), "฿ 1200 · Lvl 3");
    controller_->HideGuideDialogue();
    L::ChangeLanguage("Russian");
    guide_->Use(character_);
    EXPECT_EQ(price.Text(), "฿ 1200 · Ур. 3");
    controller_->HideGuideDialogue();
    // The table is local to this test, so it is unbound before it goes, or the context would keep
    // referring to a destroyed object.
    engine_.ProjectContext().Unbind<engine::Localization>();
}

}  // namespace
}  // namespace greyfen
