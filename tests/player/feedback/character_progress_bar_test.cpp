/*
 * Runs the bar over a character through its three ways in: the global event, a direct call and a
 * dispatched remote call. The fixture builds the character, view, slider and the two bar parts,
 * and one frame then starts the component, which hides them. The tests move the game clock and
 * compare the slider's value with elapsed time over duration, and the parts' visibility with the
 * end of each fill.
 */
#include "player/feedback/character_progress_bar.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// A character with its view and the bar over it, started.
class CharacterProgressBarTest : public testing_support::EngineTest {
protected:
    CharacterProgressBarTest() {
        RegisterAllComponents();  // remote calls find their methods through the registry
        auto& character = scene_->CreateObject("Character");
        view_ = &character.AddComponent<engine::NetworkView>();
        auto& barObject = character.CreateChild("Bar");
        barObject.AddComponent<engine::UiRect>();
        slider_ = &barObject.AddComponent<engine::Slider>();
        background_ = &barObject.CreateChild("Background");
        fill_ = &barObject.CreateChild("Fill");
        bar_ = &barObject.AddComponent<CharacterProgressBar>();
        // Both parts are set before the first frame, because starting the component hides them.
        // The slider is left unset: the component has to find it itself.
        bar_->fillBar = *fill_;
        bar_->background = *background_;
        Frame();  // starts: the bar hides
    }

    bool Shown() const { return fill_->ActiveSelf() && background_->ActiveSelf(); }
    // Not the opposite of Shown: with one part active and the other not, both are false, so a
    // half-hidden bar fails either check.
    bool Hidden() const { return !fill_->ActiveSelf() && !background_->ActiveSelf(); }

    engine::NetworkView* view_ = nullptr;
    engine::Slider* slider_ = nullptr;
    engine::SceneObject* background_ = nullptr;
    engine::SceneObject* fill_ = nullptr;
    CharacterProgressBar* bar_ = nullptr;
};

TEST_F(CharacterProgressBarTest, OfflineTheBarFillsOverTheDurationAndHidesAtTheEnd) {
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(bar_->slider.Get(), slider_);  // found on its own object
    GlobalEvents::SendStartProgressBar(2);
    EXPECT_TRUE(Shown());
    Advance(1);
    EXPECT_NEAR(slider_->Value(), 0.5f, 0.02f);
    EXPECT_TRUE(Shown());
    Advance(1.1);
    EXPECT_FLOAT_EQ(slider_->Value(), 1);
    EXPECT_TRUE(Hidden());
}

// The first fill runs from 0 to 3 s, the second from 1 to 4 s. At 3.1 s the first has hidden the
// bar. At 3.6 s the second has run for 2.6 of its 3 seconds, a value near 0.87, and at 4.2 s it is
// full.
TEST_F(CharacterProgressBarTest, TwoRequestsRunTwoFillsAndEachHidesTheBarWhenItEnds) {
    bar_->FillSliderOverTime(3);
    Advance(1);
    bar_->FillSliderOverTime(3);  // restarts nothing: a second fill runs beside the first
    Advance(2.1);
    EXPECT_TRUE(Hidden());  // the first has ended and hidden the bar
    Advance(0.5);
    EXPECT_NEAR(slider_->Value(), 2.6f / 3, 0.02f);  // the second still fills, out of sight
    EXPECT_TRUE(Hidden());
    Advance(0.6);
    EXPECT_FLOAT_EQ(slider_->Value(), 1);
    EXPECT_TRUE(Hidden());
}

TEST_F(CharacterProgressBarTest, ADurationOfZeroOrLessIsFinishedAtOnce) {
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int.
    for (const int duration : {0, -5, -2147483647 - 1}) {
        // Starts away from 1, so that a full slider can only come from this call.
        slider_->SetValueWithoutNotify(0.3f);
        EXPECT_TRUE(view_->Dispatch("SyncProgressBar", {engine::NetValue(duration)}, {.view = view_}));
        EXPECT_FLOAT_EQ(slider_->Value(), 1) << duration;
        EXPECT_TRUE(Hidden()) << duration;
        // One more frame shows that no fill was left running to bring the bar back.
        Frame();
        EXPECT_TRUE(Hidden()) << duration;
    }
}

TEST_F(CharacterProgressBarTest, ABarIsTakenOnlyFromTheCharactersOwner) {
    // Dispatch returns true for the dropped call too, so the refusal shows in the bar and not in
    // the result.
    EXPECT_TRUE(view_->Dispatch("SyncProgressBar", {engine::NetValue(3)}, {.sender = 2, .view = view_}));
    EXPECT_TRUE(Hidden());
    EXPECT_TRUE(view_->Dispatch("SyncProgressBar", {engine::NetValue(3)},
                                {.sender = view_->ControllerNumber(), .view = view_}));
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace greyfen
