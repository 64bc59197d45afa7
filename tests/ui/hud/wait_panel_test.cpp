/*
 * Drives a panel that fills a slider while a job runs and lets the player cancel it. Each test
 * shows the panel, starts a progress, then lets the time run out or clicks cancel. Running out
 * hides the panel in both kinds of progress, but a cancel hides it only for the plain kind.
 */
#include "ui/hud/wait_panel.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class WaitPanelTest : public testing_support::EngineTest {
protected:
    WaitPanelTest() {
        auto& object = scene_->CreateObject("WaitPanel");
        // Kept inactive so that the slider and button are set before the panel first wakes.
        object.SetActive(false);
        slider_ = &object.CreateChild("Progress").AddComponent<engine::Slider>();
        cancel_ = &object.CreateChild("Cancel").AddComponent<engine::Button>();
        panel_ = &object.AddComponent<WaitPanel>();
        panel_->slider = slider_;
        panel_->cancelButton = cancel_;
    }

    /// As the switchboard starts a job: the panel is shown first.
    void Show() { panel_->Owner().SetActive(true); }

    WaitPanel* panel_ = nullptr;
    engine::Slider* slider_ = nullptr;
    engine::Button* cancel_ = nullptr;
    int cancelled_ = 0;
    int results_ = 0;
};

TEST_F(WaitPanelTest, APlainProgressFillsOverItsTimeAndThenHidesThePanel) {
    Show();
    panel_->StartProgressRoutine(2, [this] { ++cancelled_; });
    Advance(1);
    // One of two seconds is half; the tolerance allows for time moving in whole frames.
    EXPECT_NEAR(slider_->Value(), 0.5, 0.02);
    EXPECT_TRUE(panel_->Owner().ActiveSelf());
    Advance(1.1);
    EXPECT_FALSE(panel_->Owner().ActiveSelf());
    EXPECT_EQ(cancel_->OnClick.ListenerCount(), 0u);  // hiding takes the run-time listeners off
    EXPECT_EQ(cancelled_, 0);
}

TEST_F(WaitPanelTest, CancellingAPlainProgressRunsTheJobsCancelAndEndsThePanel) {
    Show();
    panel_->StartProgressRoutine(10, [this] { ++cancelled_; });
    Advance(1);
    cancel_->Click();
    EXPECT_EQ(cancelled_, 1);
    EXPECT_FALSE(panel_->Owner().ActiveSelf());
    EXPECT_FALSE(panel_->IsRunning());
    EXPECT_EQ(cancel_->OnClick.ListenerCount(), 0u);

    // A later job starts clean: its cancel is the only one that runs.
    int second = 0;
    Show();
    panel_->StartProgressRoutine(10, [&second] { ++second; });
    // Had the first job's listener stayed on the button, this click would raise cancelled_ to 2.
    cancel_->Click();
    EXPECT_EQ(cancelled_, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(WaitPanelTest, AProgressWithAResultRunsItAtTheEndUnlessCancelled) {
    Show();
    panel_->StartProgressRoutineWithResultAction(1, [this] { ++results_; });
    Advance(1.1);
    EXPECT_EQ(results_, 1);
    EXPECT_FALSE(panel_->Owner().ActiveSelf());

    Show();
    panel_->StartProgressRoutineWithResultAction(1, [this] { ++results_; });
    Advance(0.5);
    cancel_->Click();
    // With 0.5 seconds already run, this goes well past the one-second length, so a job still
    // running would have raised results_ to 2.
    Advance(1);
    EXPECT_EQ(results_, 1);
    EXPECT_TRUE(panel_->Owner().ActiveSelf());  // stopped, and shown until something hides it
    EXPECT_FALSE(panel_->currentRoutine.Running());
}

}  // namespace
}  // namespace greyfen
