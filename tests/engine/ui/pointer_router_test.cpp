#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

class PointerRouterTest : public ui_testing::UiTest {};

TEST_F(PointerRouterTest, TheTopmostShownTargetIsHitAndCoveredOrHiddenControlsAreNot) {
    auto& under = Box("Under", {100, 100}, {200, 200});
    auto& cover = Box("Cover", {150, 150}, {200, 200});
    auto& label = Box("Label", {100, 100}, {40, 40});
    label.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
    Record(under);
    ui_.Layout();

    EXPECT_EQ(ui_.Raycast(Window({120, 120})), &under);  // the label takes no finger
    EXPECT_EQ(ui_.Raycast(Window({200, 200})), &cover);
    EXPECT_FALSE(ui_.Reachable(under));  // its centre is covered

    Tap({200, 200});
    EXPECT_TRUE(TakeLog().empty());

    cover.SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(TakeLog(), (Log{"Under:enter", "Under:down", "Under:up", "Under:click", "Under:exit"}));

    // A canvas sorted higher covers one found earlier.
    auto& top = scene_->CreateObject("Top");
    top.AddComponent<engine::Canvas>().SetSortOrder(5);
    auto& blocker = Box(top, "Blocker", {0, 0}, {0, 0}, {400, 400});
    ui_.Layout();
    EXPECT_EQ(ui_.Raycast(Window({200, 200})), &blocker);
}

TEST_F(PointerRouterTest, AClickNeedsDownAndUpOnTheSameControl) {
    auto& a = Box("A", {0, 0}, {100, 100});
    auto& child = Box(a, "Icon", {0.5f, 0.5f}, {0, 0}, {20, 20});
    auto& b = Box("B", {300, 0}, {100, 100});
    Record(a);
    Record(b);

    Down(0, {50, 50});  // on the child: the parent handles it
    Frame();
    Move(0, {52, 50});  // below the drag threshold, and nothing here drags anyway
    Up(0, {350, 50});
    Frame();
    // The up goes to the control that took the down; no click, as the finger left it.
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));

    Tap({50, 50});
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(ui_.Raycast(Window({50, 50})), &child);
}

TEST_F(PointerRouterTest, TheDropReachesItsTargetBeforeTheEndOfTheDragReachesItsSource) {
    auto& source = Box("Source", {0, 0}, {100, 100});
    auto& target = Box("Target", {500, 0}, {100, 100});
    Record(source);
    Record(target);

    Down(0, {50, 50});
    Frame();
    Move(0, {55, 50});  // under the threshold: no drag yet
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Source:enter", "Source:down"}));
    Move(0, {300, 50});
    Move(0, {550, 50});
    Frame();
    Up(0, {550, 50});
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Source:exit", "Source:begin-drag", "Source:drag", "Target:enter", "Source:drag",
                              "Source:up", "Target:drop", "Source:end-drag", "Target:exit"}));
}

TEST_F(PointerRouterTest, AHeldControlThatIsHiddenHearsItsUpAtOnce) {
    auto& slot = Box("Slot", {0, 0}, {100, 100});
    Record(slot);
    Down(0, {50, 50});
    Frame();
    Move(0, {200, 50});
    Frame();
    TakeLog();

    slot.SetActive(false);  // in the middle of a drag, from game code
    EXPECT_EQ(TakeLog(), (Log{"Slot:up", "Slot:end-drag"}));
    Up(0, {200, 50});
    Frame();
    EXPECT_TRUE(TakeLog().empty());  // nothing twice, and no click
}

TEST_F(PointerRouterTest, TwoFingersHoldTheStickAndClickAButtonAtOnce) {
    auto& stickObject = Box("Stick", {100, 100}, {200, 200});
    auto& stick = stickObject.AddComponent<engine::Joystick>();
    auto& fire = Box("Fire", {1500, 100}, {200, 200});
    auto& button = fire.AddComponent<engine::Button>();
    int clicks = 0;
    struct Counter {
        int* clicks;
        void Hear() { ++*clicks; }
    } counter{&clicks};
    button.OnClick.Add(&counter, &Counter::Hear);

    Down(1, {200, 200});
    Move(1, {400, 200});  // twice the range to the right: held at length 1
    Frame();
    EXPECT_TRUE(stick.Held());
    Down(2, {1600, 200});
    Move(1, {200, 300});
    Frame();
    Up(2, {1600, 200});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick.Held());
    EXPECT_NEAR(stick.Direction().x, 0, 1e-5);
    EXPECT_NEAR(stick.Direction().y, 1, 1e-5);

    Up(1, {200, 300});
    Frame();
    EXPECT_FALSE(stick.Held());
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 0));
}

}  // namespace
