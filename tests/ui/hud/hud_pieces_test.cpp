/*
 * Exercises three HUD pieces in a running scene: a buff's countdown, a pulsing flash and the time
 * text of the mini map. Each test builds its own objects, steps the engine with Frame or Advance
 * and reads back what the image or text shows. StartCD returns a routine rather than running it,
 * so a small helper component starts it, and the end of a buff is counted through its
 * OnEffectEnded callback.
 */
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/stat_buff_item_effect.h"
#include "support/engine_fixture.h"
#include "ui/hud/effect_visual.h"
#include "ui/hud/flash_image.h"
#include "ui/hud/mini_map_tasks.h"
#include "world/time/digital_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using HudPiecesTest = testing_support::EngineTest;

/// Runs a routine of a component as its caller would.
class RoutineRunner final : public engine::Component {
public:
    static void Describe(engine::Schema<RoutineRunner>&) {}
    // The routine takes its first step inside this call, which is why a buff without duration has
    // already ended when it returns.
    void Run(engine::Routine routine) { StartRoutine(std::move(routine)); }
};

TEST_F(HudPiecesTest, ABuffCountdownTicksOncePerSecondAndEndsTheBuffEvenWhenTheBuffIsGone) {
    auto& object = scene_->CreateObject("Buff");
    auto& fill = object.CreateChild("Fill").AddComponent<engine::UiImage>();
    auto& seconds = object.CreateChild("Seconds").AddComponent<engine::UiText>();
    auto& visual = object.AddComponent<EffectVisual>();
    visual.CD = &fill;
    visual.text = &seconds;
    auto& runner = object.AddComponent<RoutineRunner>();

    int ended = 0;
    auto icon = std::make_shared<engine::Sprite>();
    auto buff = std::make_unique<StatBuffItemEffect>();
    buff->Duration = 4;
    buff->SetIcon(icon);
    buff->OnEffectEnded = [&ended] { ++ended; };
    Frame();
    runner.Run(visual.StartCD(*buff));
    buff.reset();  // the item used up: the countdown holds what it needs

    EXPECT_EQ(fill.GetSprite(), icon);
    // Taken before any time passes: with a duration of 4, the first step already shows 3 and a
    // fill of 3 / 4 = 0.75.
    std::vector<std::string> shown{seconds.Text()};
    std::vector<float> fills{fill.FillAmount()};
    for (int i = 0; i < 3; ++i) {
        Advance(1);
        shown.push_back(seconds.Text());
        fills.push_back(fill.FillAmount());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(fills, (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_EQ(ended, 0);
    // The 0 stays up for a second of its own, so the buff ends after four seconds and not three.
    // The extra 0.05 carries the clock past that boundary.
    Advance(1.05);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(seconds.Text(), "");
}

TEST_F(HudPiecesTest, ABuffWithoutDurationEndsAtOnce) {
    auto& object = scene_->CreateObject("Buff");
    auto& visual = object.AddComponent<EffectVisual>();
    auto& runner = object.AddComponent<RoutineRunner>();
    int ended = 0;
    // Duration keeps its default, and the visual has neither image nor text set, so the routine
    // must reach the callback without drawing on them.
    StatBuffItemEffect buff;
    buff.OnEffectEnded = [&ended] { ++ended; };
    runner.Run(visual.StartCD(buff));
    EXPECT_EQ(ended, 1);
}

TEST_F(HudPiecesTest, AFlashPulsesForItsDurationThenRestoresTheColourAndSwitchesOff) {
    auto& object = scene_->CreateObject("Flash");
    auto& image = object.AddComponent<engine::UiImage>();  // taken from the object: not authored
    auto& flash = object.AddComponent<FlashImage>();
    const engine::Color red{1, 0, 0, 0.8f};
    flash.originalColor = red;
    flash.flashDuration = 0.5f;
    Frame();
    EXPECT_EQ(flash.image.Get(), &image);

    flash.Flash();
    Frame();
    const double t = engine_.GetTime().time;
    // The alpha follows the engine's running time, not the flash's own timer, so a flash may begin
    // at any point of the pulse.
    EXPECT_NEAR(image.GetColor().a, std::abs(std::sin(t * flash.flashSpeed)), 0.02);
    EXPECT_FLOAT_EQ(image.GetColor().r, 1);
    bool dimmed = false;
    // Because that point is not fixed, the test looks for one dim frame among up to twenty, and
    // stops early if the flash switches itself off.
    for (int i = 0; i < 20 && flash.Enabled(); ++i) {
        Frame();
        dimmed = dimmed || image.GetColor().a < 0.5f;
    }
    EXPECT_TRUE(dimmed);
    Advance(0.3);
    EXPECT_FALSE(flash.Enabled());
    // The full originalColor is back, with its alpha of 0.8 and not the last value of the pulse.
    EXPECT_EQ(image.GetColor(), red);

    flash.Flash();  // again from the start
    EXPECT_TRUE(flash.Enabled());
    EXPECT_FLOAT_EQ(flash.timer, 0);
}

TEST_F(HudPiecesTest, TheMiniMapCopiesTheClocksTimeEachPhysicsStep) {
    auto& clockObject = scene_->CreateObject("Clock");
    auto& clockText = clockObject.CreateChild("Time").AddComponent<engine::UiText>();
    auto& clock = clockObject.AddComponent<DigitalClock>();
    clock.TimeText = &clockText;
    auto& map = scene_->CreateObject("MiniMap");
    auto& mapTime = map.CreateChild("Time").AddComponent<engine::UiText>();
    auto& tasks = map.AddComponent<MiniMapTasks>();
    tasks.time = &mapTime;  // the clock is not authored: the scene's is found

    clock.SetTime(7, 15, 2);
    // The copy is made in the physics step, so the test advances by a span of time; a single frame
    // might not contain such a step.
    Advance(0.1);
    EXPECT_EQ(tasks.clock.Get(), &clock);
    EXPECT_EQ(mapTime.Text(), "07:15.02");
    clock.SetTime(7, 15, 3);
    Advance(0.05);
    EXPECT_EQ(mapTime.Text(), "07:15.03");
}

}  // namespace
}  // namespace greyfen
