#include "core/tick/tick_controller.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace greyfen {
namespace {

using testing_support::EngineTest;

// A creature that regenerates on the tick and, like every beast, never takes its listener off.
class Beast : public engine::Component {
public:
    int ticks = 0;
    void Regenerate() { ++ticks; }

protected:
    void OnEnable() override { TickController::OnTick.Add(this, &Beast::Regenerate); }
};

class TickTest : public EngineTest {
protected:
    TickTest() { TickController::OnTick.Clear(); }  // beasts of earlier tests left their entries
    Beast& AddBeast(const char* name = "Beast") { return scene_->CreateObject(name).AddComponent<Beast>(); }
};

TEST_F(TickTest, TicksAfterEverySecondOfGameTimeAndPausesWithIt) {
    Beast& beast = AddBeast();
    scene_->CreateObject("Tick").AddComponent<TickController>();
    Frame();  // the controller starts
    Advance(0.9);
    EXPECT_EQ(beast.ticks, 0);
    Advance(0.2);
    EXPECT_EQ(beast.ticks, 1);
    Advance(2);
    EXPECT_EQ(beast.ticks, 3);

    engine_.GetTime().timeScale = 0;
    Advance(5);
    EXPECT_EQ(beast.ticks, 3);
    engine_.GetTime().timeScale = 1;
    Advance(1);
    EXPECT_EQ(beast.ticks, 4);
}

TEST_F(TickTest, NoTicksWithoutARunningController) {
    Beast& beast = AddBeast();
    Advance(3);
    EXPECT_EQ(beast.ticks, 0);

    auto& controller = scene_->CreateObject("Tick").AddComponent<TickController>();
    Advance(1.5);
    EXPECT_EQ(beast.ticks, 1);
    controller.SetEnabled(false);
    Advance(3);
    EXPECT_EQ(beast.ticks, 1);

    auto& another = scene_->CreateObject("Tick 2").AddComponent<TickController>();
    Advance(1.5);
    EXPECT_EQ(beast.ticks, 2);
    another.Destroy();
    Advance(3);
    EXPECT_EQ(beast.ticks, 2);
}

TEST_F(TickTest, ABeastDestroyedWithoutRemovingItselfIsNoLongerCalled) {
    Beast& survivor = AddBeast("Survivor");
    AddBeast("Dead").Owner().Destroy();
    Beast& survivorToo = AddBeast("Survivor too");  // listens after the dead one
    scene_->CreateObject("Tick").AddComponent<TickController>();
    Frame();  // the dead one is gone at the end of this frame
    EXPECT_EQ(TickController::OnTick.ListenerCount(), 3u);
    Advance(1.1);
    EXPECT_EQ(survivor.ticks, 1);
    EXPECT_EQ(survivorToo.ticks, 1);
    EXPECT_EQ(TickController::OnTick.ListenerCount(), 2u);
}

}  // namespace
}  // namespace greyfen
