/*
 * Follows a shooting cooldown from the global event that starts it, through the overlay that
 * counts it down, to the event that allows shooting again. The fixture counts that last event,
 * which makes a wait that ends twice, or not at all, visible. Time moves through Advance(), mostly
 * a little past a whole second so that a countdown due by then has ended. A handler takes part as
 * well, and ends a wait that no overlay is counting.
 */
#include "ui/hud/cooldown_visual.h"

#include "core/events/global_events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/cooldown_handler.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

class CooldownVisualTest : public testing_support::EngineTest {
protected:
    CooldownVisualTest() {
        handler_ = &scene_->CreateObject("Cooldowns").AddComponent<CooldownHandler>();
        auto& overlay = scene_->CreateObject("Overlay");
        fill_ = &overlay.CreateChild("Fill").AddComponent<engine::UiImage>();
        text_ = &overlay.CreateChild("Seconds").AddComponent<engine::UiText>();
        self_ = &overlay.AddComponent<engine::UiImage>();
        visual_ = &overlay.AddComponent<CooldownVisual>();
        visual_->CD = fill_;
        visual_->text = text_;
        visual_->selfImage = self_;
        GlobalEvents::OnCanShoot.Add(this, &CooldownVisualTest::CanShoot);
        // Runs a frame with the overlay wired up before a test sends its first cooldown.
        Frame();
    }
    // The event is static and holds a pointer to this fixture, so the same pair has to be removed.
    ~CooldownVisualTest() override { GlobalEvents::OnCanShoot.Remove(this, &CooldownVisualTest::CanShoot); }

    void CanShoot() { ++canShoot_; }

    /// What the overlay shows now: the seconds and the fill.
    std::string Shown() const {
        // Adding 0.5 before the cut rounds to the nearest percent: two thirds gives 66.67 + 0.5,
        // shown as 67.
        return text_->Text() + "@" + std::to_string(static_cast<int>(fill_->FillAmount() * 100 + 0.5f));
    }

    CooldownHandler* handler_ = nullptr;
    CooldownVisual* visual_ = nullptr;
    engine::UiImage* fill_ = nullptr;
    engine::UiText* text_ = nullptr;
    engine::UiImage* self_ = nullptr;
    int canShoot_ = 0;
};

TEST_F(CooldownVisualTest, AFourSecondWaitCountsDownOnTheOverlayThenHidesItAndLetsShootingGoOn) {
    GlobalEvents::SendOnCantShoot(4, false);
    std::vector<std::string> seen{Shown()};
    EXPECT_TRUE(fill_->Enabled() && text_->Enabled() && self_->Enabled());
    for (int second = 0; second < 3; ++second) {
        Advance(1);
        seen.push_back(Shown());
    }
    // The first entry is read before any time passes, so the fill already leaves out the second
    // being counted: with 4 left it is 3/4, or 75, and with 1 left it is 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"4@75", "3@50", "2@25", "1@0"}));
    EXPECT_EQ(canShoot_, 0);
    Advance(1.05);
    EXPECT_EQ(canShoot_, 1);
    EXPECT_EQ(text_->Text(), "");
    EXPECT_FALSE(fill_->Enabled());
    EXPECT_FALSE(visual_->isGoing);
    EXPECT_FALSE(visual_->Owner().ActiveSelf());  // not a quick-slot overlay: it goes
}

TEST_F(CooldownVisualTest, AQuickSlotOverlayStaysAndAWaitOfNoTimeEndsAtOnce) {
    visual_->IsQuickCooldown = true;
    GlobalEvents::SendOnCantShoot(0, true);
    EXPECT_EQ(canShoot_, 1);
    EXPECT_EQ(text_->Text(), "");
    EXPECT_FALSE(self_->Enabled());
    EXPECT_TRUE(visual_->Owner().ActiveSelf());
}

TEST_F(CooldownVisualTest, ASecondWaitRunsBesideTheFirstAndEachEndsOnItsOwn) {
    GlobalEvents::SendOnCantShoot(4, false);
    Advance(2);
    // Sent at 2 s for 3 s, so it is due at 5 s while the first is due at 4 s. The stops at 4.05 s
    // and 5.05 s catch one end each, and the last 3 s show that no other follows.
    GlobalEvents::SendOnCantShoot(3, true);
    EXPECT_EQ(Shown(), "3@67");
    Advance(2.05);  // the first countdown ends here
    EXPECT_EQ(canShoot_, 1);
    Advance(1);
    EXPECT_EQ(canShoot_, 2);
    Advance(3);
    EXPECT_EQ(canShoot_, 2);
}

TEST_F(CooldownVisualTest, HiddenInTheMiddleOfACountdownItLetsShootingGoOnWhileTheCountdownRunsToItsEnd) {
    GlobalEvents::SendOnCantShoot(4, false);
    Advance(1);
    visual_->Owner().SetActive(false);
    // Hiding the overlay raises the event at once, and the countdown's own end raises it again at
    // 4 s, so one wait counts twice here.
    EXPECT_EQ(canShoot_, 1);
    Advance(3.05);
    EXPECT_EQ(canShoot_, 2);  // the countdown ran on the runner
    EXPECT_FALSE(visual_->isGoing);
    EXPECT_EQ(text_->Text(), "");

    // Hidden, it does not listen; the runner ends the wait that nobody counts down.
    GlobalEvents::SendOnCantShoot(2, false);
    EXPECT_FALSE(visual_->Countdown().Running());
    Advance(1);
    // One second into a wait of two: nothing has ended yet. The next step reaches 2.1 s.
    EXPECT_EQ(canShoot_, 2);
    Advance(1.1);
    EXPECT_EQ(canShoot_, 3);
    visual_->Owner().SetActive(true);
    visual_->Owner().SetActive(false);  // no countdown: hiding raises nothing
    EXPECT_EQ(canShoot_, 3);
}

TEST_F(CooldownVisualTest, AWaitThatAnOverlayCountsDownEndsOnlyThroughIt) {
    GlobalEvents::SendOnCantShoot(2, false);
    Advance(2.05);
    EXPECT_EQ(canShoot_, 1);
    // Leaves time for a second raise, which would come if the handler also ended a wait that the
    // overlay had counted.
    Advance(3);
    EXPECT_EQ(canShoot_, 1);
}

TEST_F(CooldownVisualTest, ASecondHandlerGivesWayToTheFirst) {
    auto& more = scene_->CreateObject("More");
    more.AddComponent<CooldownHandler>();
    // The later handler is removed by the time this frame is over, and the component alone goes:
    // its object is still there to be asked.
    Frame();
    EXPECT_EQ(CooldownHandler::Instance(), handler_);
    EXPECT_EQ(more.GetComponent<CooldownHandler>(), nullptr);
}

}  // namespace
}  // namespace greyfen
