/*
 * Drives a UIGlobalController over plain scene objects and reads their active flags to see what
 * its operations show, hide and give back. The fixture fills the controller's fields while its
 * root is inactive and activates the root last, so the controller goes live with its references
 * set. Tests then call the open and close methods or send a game event, and check the flags with
 * Shown. The controller is reached through a static instance that outlives a test, so the fixture
 * resets it on the way out. Parts that take time are moved on with Frame or Advance before the
 * check.
 */
#include "ui/switchboard/ui_global_controller.h"

#include "core/events/global_events.h"
#include "engine/animation/tween_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_image.h"
#include "inventory/containers/drop_container.h"
#include "inventory/lockpick/lockpick.h"
#include "support/engine_fixture.h"
#include "world/anomalies/detector_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A switchboard over a set of plain objects, each named after the field that holds it; every one starts
/// in the state the authored scene gives it (the HUD shown, windows and panels hidden).
class SwitchboardTest : public testing_support::EngineTest {
protected:
    SwitchboardTest() {
        engine::TweenSystem::Of(engine_);
        root_ = &scene_->CreateObject("HUD");
        // Kept inactive until the last line of this constructor, because the fields of the
        // controller are still null when the component is added.
        root_->SetActive(false);
        board_ = &root_->AddComponent<UIGlobalController>();
        UIGlobalController& b = *board_;
        // Pairs the address of a field with the active flag its object starts with, so the loop
        // below can both create the object and assign it through the pointer. The flags are part
        // of the tests: the keypad test, for instance, expects miniMap to be hidden at its end
        // without ever hiding an open map.
        const std::pair<engine::Ref<engine::SceneObject>*, bool> plain[] = {
            {&b.lockpickPanel, false},
            {&b.usableQuickPanel, true},
            {&b.weaponQuickPanel, true},
            {&b.interactionButtons, true},
            {&b.inventoryButton, true},
            {&b.cameraViewButton, true},
            {&b.timeUI, true},
            {&b.currentMissionsUI, true},
            {&b.ControlCanvas, true},
            {&b.PDACanvas, false},
            {&b.tradePanel, false},
            {&b.inventoryUI, true},
            {&b.statisticPanel, false},
            {&b.perksPanel, false},
            {&b.questPanel, false},
            {&b.multiplayerPanel, false},
            {&b.chatPanel, false},
            {&b.settingsPanel, false},
            {&b.tabs, true},
            {&b.closeButton, true},
            {&b.fireButton, true},
            {&b.interactionButton, true},
            {&b.secondInteractionButton, false},
            {&b.equipment, true},
            {&b.miniMapOnButton, true},
            {&b.miniMap, false},
            {&b.inventoryArts, true},
            {&b.inventoryEquipment, true},
            {&b.inventoryTabs, true},
            {&b.inventoryPlayerInfo, true},
            {&b.toolsPanel, false},
            {&b.premiumShop, false},
            {&b.emoButton, false},
            {&b.stopReadingButton, false},
            {&b.workbenchPanel, false},
        };
        // The objects get running names, Object0, Object1 and so on, so tests reach them through
        // the controller's fields. They are all direct children of the root, which keeps their
        // flags independent: hiding PDACanvas does not hide tradePanel here, although both belong
        // to one window in a test's story.
        int serial = 0;
        for (const auto& [field, shown] : plain) {
            auto& object = root_->CreateChild("Object" + std::to_string(serial++));
            object.SetActive(shown);
            *field = object;
        }
        auto& stick = root_->CreateChild("Joystick");
        b.joystick = stick.AddComponent<engine::Joystick>();
        auto& detector = root_->CreateChild("Detector");
        detector.SetActive(false);
        b.detectorController = detector.AddComponent<DetectorController>();
        auto& lock = root_->CreateChild("Lockpick");
        b.lockpick = lock.AddComponent<Lockpick>();
        // Not hidden here, so the lockpick test can tell that closing the lockpick is what leaves
        // the effect inactive.
        auto& effect = lock.CreateChild("Break");
        b.lockpick->breakLockpickEffect = effect;
        auto& cover = root_->CreateChild("Black");
        cover.SetActive(false);
        b.BlackScreen = cover.AddComponent<engine::UiImage>();
        // Black but fully transparent, so an alpha near 1 in the black screen test can only come
        // from the fade.
        b.BlackScreen->SetColor(engine::Color::Black().WithAlpha(0));
        auto& close = root_->CreateChild("CloseInventory");
        b.closeInventoryButton = close.AddComponent<engine::Button>();
        root_->SetActive(true);
    }
    // Without the reset the static instance would still refer to this test's controller when the
    // next test builds its own, and the first test of this suite shows that a second controller
    // removes itself while one is serving.
    ~SwitchboardTest() override { UIGlobalController::ResetInstance(); }

    // Reads the object's own flag and ignores its parents, so an object counts as shown even under
    // a hidden parent. The template below does the same for the object that owns a component.
    bool Shown(const engine::Ref<engine::SceneObject>& object) const { return object->ActiveSelf(); }
    template <class T>
    bool Shown(const engine::Ref<T>& component) const {
        return component->Owner().ActiveSelf();
    }

    // Plain pointers into the scene, which owns both objects; they are of use only while that
    // scene is loaded.
    engine::SceneObject* root_ = nullptr;
    UIGlobalController* board_ = nullptr;
};

// The newcomer must lose both ways: the instance stays the first controller, and the component is
// gone from its object. The object itself stays, which is why it can still be asked for the
// component after the frame.
TEST_F(SwitchboardTest, TheFirstSwitchboardServesAndASecondRemovesItself) {
    EXPECT_EQ(UIGlobalController::Instance(), board_);
    auto& second = scene_->CreateObject("Second");
    second.AddComponent<UIGlobalController>();
    Frame();
    EXPECT_EQ(UIGlobalController::Instance(), board_);
    EXPECT_EQ(second.GetComponent<UIGlobalController>(), nullptr);
}

TEST_F(SwitchboardTest, TheSwitchboardOfAGameSceneLoadedAnewTakesOver) {
    // Loading the game scene again hides the old one, builds the new one and only then removes the old one.
    engine_.Scenes().Unload(*scene_);
    engine::Scene& next = engine_.Scenes().CreateScene("Next");
    // Created while the unloaded scene has not yet been through a frame, so the old controller may
    // still be registered. The new one must not take itself for a duplicate and go. From here on
    // the test compares with the new component only, since board_ belongs to the unloaded scene.
    auto& fresh = next.CreateObject("HUD").AddComponent<UIGlobalController>();
    Frame();
    EXPECT_EQ(UIGlobalController::Instance(), &fresh);
    EXPECT_NE(next.Find("HUD")->GetComponent<UIGlobalController>(), nullptr);
}

TEST_F(SwitchboardTest, ThePdaAuthoredShownGivesWayToTheHudOnTheFirstFrame) {
    UIGlobalController& b = *board_;
    b.PDACanvas->SetActive(true);  // beside the HUD, so that the windows under it come alive with the scene
    Frame();
    EXPECT_FALSE(Shown(b.PDACanvas));
    EXPECT_TRUE(Shown(b.ControlCanvas));
}

// Trading borrows the PDA and hides the inventory, the tabs and the close button in it. Closing
// must set these three back although the PDA itself is hidden again, or the next ordinary opening
// would show a PDA without them.
TEST_F(SwitchboardTest, TheTradeWindowReturnsToTheHudWithThePdaReadyForTheNextOpening) {
    UIGlobalController& b = *board_;
    b.ActivateTradePanel();
    EXPECT_TRUE(Shown(b.PDACanvas));
    EXPECT_FALSE(Shown(b.ControlCanvas));
    EXPECT_TRUE(Shown(b.tradePanel));
    EXPECT_FALSE(Shown(b.inventoryUI));
    EXPECT_FALSE(Shown(b.tabs));
    EXPECT_FALSE(Shown(b.closeButton));
    b.DeactivateTradePanel();
    EXPECT_TRUE(Shown(b.ControlCanvas));
    EXPECT_FALSE(Shown(b.PDACanvas));
    EXPECT_FALSE(Shown(b.tradePanel));
    EXPECT_TRUE(Shown(b.inventoryUI));
    EXPECT_TRUE(Shown(b.tabs));
    EXPECT_TRUE(Shown(b.closeButton));
}

// Checks three ways back in one run, because the windows share the inventory's parts and its
// title. Each close must restore the title key before the next window sets its own, so a key left
// behind by one step shows up in the following checks.
TEST_F(SwitchboardTest, TheToolsetAndTheWorkbenchGoBackToTheInventoryAndTheRepairWindowToTheHud) {
    UIGlobalController& b = *board_;
    // The controller is never handed this text; it has to reach it from inventoryUI through the
    // names Panel, TitleBar and Title. Renaming one of them breaks that path.
    auto& title = b.inventoryUI->CreateChild("Panel").CreateChild("TitleBar").CreateChild("Title");
    auto& titleText = title.AddComponent<engine::LocalizedText>();
    titleText.SetKey(UIGlobalController::kInventoryTitle);
    b.OpenInventory();
    b.OpenToolsPanel();
    EXPECT_FALSE(Shown(b.inventoryArts));
    EXPECT_EQ(titleText.Key(), UIGlobalController::kToolsetTitle);
    b.CloseToolsPanel();
    EXPECT_EQ(titleText.Key(), UIGlobalController::kInventoryTitle);
    EXPECT_TRUE(Shown(b.PDACanvas));
    EXPECT_TRUE(Shown(b.inventoryUI));
    EXPECT_TRUE(Shown(b.inventoryEquipment));
    EXPECT_FALSE(Shown(b.toolsPanel));

    // Puts the HUD back first, so the repair window is opened from the HUD and not from an open
    // inventory as the toolset was.
    b.DectivatePDACanvas();
    b.OpenRepairPanel();
    EXPECT_FALSE(Shown(b.ControlCanvas));
    EXPECT_FALSE(Shown(b.inventoryPlayerInfo));
    EXPECT_EQ(titleText.Key(), UIGlobalController::kRepairerTitle);
    b.CloseRepairPanel();
    EXPECT_EQ(titleText.Key(), UIGlobalController::kInventoryTitle);
    EXPECT_TRUE(Shown(b.ControlCanvas));
    EXPECT_FALSE(Shown(b.PDACanvas));
    EXPECT_TRUE(Shown(b.inventoryPlayerInfo));

    b.OpenWorkbenchPanel();
    EXPECT_TRUE(Shown(b.workbenchPanel));
    EXPECT_FALSE(Shown(b.inventoryEquipment));
    EXPECT_EQ(titleText.Key(), UIGlobalController::kWorkbenchTitle);
    b.CloseWorkBenchPanel();
    EXPECT_EQ(titleText.Key(), UIGlobalController::kInventoryTitle);
    EXPECT_TRUE(Shown(b.inventoryEquipment));
}

// The tabs are opened one after another with no closing between them, so each opening has to hide
// the panel that the previous one left shown.
TEST_F(SwitchboardTest, EachCharacterTabShowsOnlyItself) {
    UIGlobalController& b = *board_;
    // Member pointers let one loop call the method and compare panels by field. For
    // OpenCharacterPerks only perksPanel equals c.shown, so the other five panels are expected
    // hidden. The multiplayer, chat and settings panels match no case and must stay hidden
    // throughout.
    struct Case {
        void (UIGlobalController::*open)();
        engine::Ref<engine::SceneObject> UIGlobalController::*shown;
    };
    const Case cases[] = {{&UIGlobalController::OpenCharacterStatistics, &UIGlobalController::statisticPanel},
                          {&UIGlobalController::OpenCharacterPerks, &UIGlobalController::perksPanel},
                          {&UIGlobalController::OpenCharacterQuest, &UIGlobalController::questPanel}};
    for (const auto& c : cases) {
        (b.*c.open)();
        EXPECT_TRUE(Shown(b.PDACanvas));
        EXPECT_FALSE(Shown(b.inventoryUI));
        for (auto tab : {&UIGlobalController::statisticPanel, &UIGlobalController::perksPanel,
                         &UIGlobalController::questPanel, &UIGlobalController::multiplayerPanel,
                         &UIGlobalController::chatPanel, &UIGlobalController::settingsPanel})
            EXPECT_EQ(Shown(b.*tab), tab == c.shown);
    }
}

TEST_F(SwitchboardTest, TheShopOpensOnThePdaInPlaceOfTheInventory) {
    UIGlobalController& b = *board_;
    b.OpenPremShop();
    EXPECT_TRUE(Shown(b.PDACanvas));
    EXPECT_TRUE(Shown(b.premiumShop));
    EXPECT_FALSE(Shown(b.ControlCanvas));
    EXPECT_FALSE(Shown(b.inventoryUI));
}

TEST_F(SwitchboardTest, TheKeypadGivesBackTheMissionsAndTheMapButton) {
    UIGlobalController& b = *board_;
    // Hides the map button beforehand, so finding it shown after the keypad closes proves that
    // DeactivateCodePanel brings it back. The map itself must stay closed.
    b.DeactivateMiniMap();
    b.ActivateCodePanel();
    EXPECT_FALSE(Shown(b.currentMissionsUI));
    EXPECT_FALSE(Shown(b.joystick));
    b.DeactivateCodePanel();
    EXPECT_TRUE(Shown(b.currentMissionsUI));
    EXPECT_TRUE(Shown(b.miniMapOnButton));
    EXPECT_TRUE(Shown(b.joystick));
    EXPECT_FALSE(Shown(b.miniMap));
}

TEST_F(SwitchboardTest, TheDetectorGameHidesTheEmoteButtonWhichComesBackOnlyOnline) {
    UIGlobalController& b = *board_;
    // The emote button starts hidden in the fixture; it is shown here so that the start of the
    // game has something to hide. Likewise the map button is hidden first, so its return at the
    // end is the work of the closing step.
    b.emoButton->SetActive(true);
    b.DeactivateMiniMap();
    GlobalEvents::SendOnDetectorGameStarted(nullptr, nullptr);
    EXPECT_TRUE(Shown(b.detectorController));
    EXPECT_FALSE(Shown(b.emoButton));
    EXPECT_FALSE(Shown(b.timeUI));
    b.ResetCapturing();  // ends the game, which announces its end
    EXPECT_FALSE(Shown(b.detectorController));
    EXPECT_FALSE(Shown(b.emoButton));  // offline
    EXPECT_TRUE(Shown(b.miniMapOnButton));
    EXPECT_TRUE(Shown(b.timeUI));
}

TEST_F(SwitchboardTest, TheCaptureAndFishingGamesHideTheMiniMapAndGiveBackOnlyAnOpenOne) {
    UIGlobalController& b = *board_;
    // The rounds with an open map run first. If the controller kept the remembered open state from
    // them, the later rounds with a closed map would end with the map shown and fail the last
    // check.
    for (const bool open : {true, false}) {
        for (const int game : {0, 1}) {
            SCOPED_TRACE(std::string(game == 0 ? "capture" : "fishing") + (open ? ", map open" : ", map closed"));
            // Sets both flags anew, so a round does not depend on what the one before it left.
            b.miniMapOnButton->SetActive(true);
            b.miniMap->SetActive(open);
            if (game == 0)
                GlobalEvents::SendOnDetectorGameStarted(nullptr, nullptr);
            else
                b.ActivateFishingController();
            EXPECT_FALSE(Shown(b.miniMapOnButton));
            EXPECT_FALSE(Shown(b.miniMap));
            if (game == 0)
                b.ResetCapturing();  // ends the game, which announces its end
            else
                b.DeactivateFishingController();
            EXPECT_TRUE(Shown(b.miniMapOnButton));
            EXPECT_EQ(Shown(b.miniMap), open);
        }
    }
    // An end without a game leaves the map as it is.
    b.miniMap->SetActive(true);
    b.DeactivateFishingController();
    EXPECT_TRUE(Shown(b.miniMap));
}

// The two calls are not mirror images: activating shows the button and leaves a closed map closed,
// while deactivating hides the button and closes an open map as well.
TEST_F(SwitchboardTest, TheMiniMapOperationsTouchTheButtonAndOnlyHidingTouchesTheMap) {
    UIGlobalController& b = *board_;
    b.miniMapOnButton->SetActive(false);
    b.ActivateMiniMap();
    EXPECT_TRUE(Shown(b.miniMapOnButton));
    EXPECT_FALSE(Shown(b.miniMap));
    b.miniMap->SetActive(true);
    b.DeactivateMiniMap();
    EXPECT_FALSE(Shown(b.miniMapOnButton));
    EXPECT_FALSE(Shown(b.miniMap));
}

TEST_F(SwitchboardTest, TheLockpickKeepsItsContainerHoldsTheUseButtonBackAndHidesItsEffectWhenDone) {
    UIGlobalController& b = *board_;
    auto& box = scene_->CreateObject("Box").AddComponent<DropContainer>();
    b.ActivateLockpick(&box);
    EXPECT_EQ(b.lockpick->currentContainer.Get(), &box);
    EXPECT_TRUE(Shown(b.lockpickPanel));
    EXPECT_FALSE(Shown(b.interactionButton));
    // While the lockpick panel is up this call must not show the button, which would otherwise lie
    // over the running game. The button returns with DeactivateLockpick.
    b.ActivetaInteractionButton();  // a target that comes near meanwhile
    EXPECT_FALSE(Shown(b.interactionButton));
    b.DeactivateLockpick();
    EXPECT_FALSE(Shown(b.lockpickPanel));
    EXPECT_FALSE(b.lockpick->breakLockpickEffect->ActiveSelf());
    EXPECT_TRUE(Shown(b.interactionButton));
    EXPECT_TRUE(Shown(b.usableQuickPanel));
}

TEST_F(SwitchboardTest, TriggeringTheCloseButtonRunsItsClickHiddenOrNot) {
    UIGlobalController& b = *board_;
    // Registered by address, so it has to live until the last click of the test.
    struct Listener {
        int clicks = 0;
        void Heard() { ++clicks; }
    } listener;
    b.closeInventoryButton->OnClick.Add(&listener, &Listener::Heard);
    b.closeInventoryButton->Owner().SetActive(false);
    b.TriggerCloseInventoryButton();
    EXPECT_EQ(listener.clicks, 1);
    // Clears only the controller's reference. The button and its listener still exist in the
    // scene, so an unchanged count shows that no click was sent.
    b.closeInventoryButton = nullptr;
    b.TriggerCloseInventoryButton();  // nothing without a button
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(SwitchboardTest, TheBlackScreenGivesTheHudBackEarlyAndGoesFourSecondsAfterTheFadeOutBegins) {
    UIGlobalController& b = *board_;
    // The checks fall at 1.05, 3.05, 4.55 and 7.05 seconds. Three of them lie just past a whole
    // second, so that a step due on that second has already run. The HUD is back by 3.05 while the
    // screen is still opaque, and at 4.55 the screen is partly faded yet active: fading and hiding
    // are separate steps.
    b.DoSimpleBlackScreen(1, 3, 1);
    EXPECT_TRUE(Shown(b.BlackScreen));
    EXPECT_FALSE(Shown(b.ControlCanvas));
    Advance(1.05);
    EXPECT_NEAR(b.BlackScreen->GetColor().a, 1, 0.01);
    Advance(2.0);  // 3.05 s
    EXPECT_TRUE(Shown(b.ControlCanvas));
    EXPECT_NEAR(b.BlackScreen->GetColor().a, 1, 0.01);  // the fade-out waits a second
    Advance(1.5);                                       // 4.55 s: fading
    EXPECT_LT(b.BlackScreen->GetColor().a, 0.9);
    EXPECT_TRUE(Shown(b.BlackScreen));
    Advance(2.5);  // 7.05 s
    EXPECT_FALSE(Shown(b.BlackScreen));
}

}  // namespace
}  // namespace greyfen
