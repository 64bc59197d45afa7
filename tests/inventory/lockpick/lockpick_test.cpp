#include "inventory/lockpick/lockpick.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/drop_container.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace greyfen {
namespace {

/// A lock of two still rings (radius 2.4 with its zone at 0 degrees, radius 1.2 with its zone at 180) around
/// a core of 0.45, its pick 2.9 from the centre, on a panel that the switchboard shows for a box of bandages.
class LockpickTest : public testing_support::ContainerTest {
protected:
    LockpickTest() {
        panel = &scene_->CreateObject("Lockpick");
        panel->SetActive(false);
        engine::SceneObject& lock = panel->CreateChild("Lock");
        outer = &Ring(lock, "Outer", 2.4f, 0);
        inner = &Ring(lock, "Inner", 1.2f, 180);
        engine::SceneObject& pivot = lock.CreateChild("Pivot");
        engine::SceneObject& pickObject = pivot.CreateChild("Pick");
        pickObject.SetLocalPosition({0, 2.9f});
        effect = &panel->CreateChild("Break");
        pick = &pickObject.AddComponent<Lockpick>();
        pick->lockpickRotation = &pivot;
        pick->breakLockpickEffect = effect;
        for (Circlelock* ring : {outer, inner}) pick->zones.emplace_back(&ring->Owner().Child(0));
        auto& panelScript = panel->AddComponent<Lockbreak>();
        panelScript.lockpick = &pickObject;
        panelScript.lockpickScript = pick;
        panelScript.lockpickT = &panel->CreateChild("Count").AddComponent<engine::UiText>();

        board = &scene_->CreateObject("Switchboard").AddComponent<UIGlobalController>();
        board->lockpickPanel = panel;
        board->lockpick = pick;
        pick->Init(board);

        box = &MakeContainer<DropContainer>("Box", 4);
        box->stashType = DropContainer::StashType::Consumable;
        box->itemToDrop = {ItemDatabase::GetItemReference("bandage")};
        box->Initialize(nullptr, {}, nullptr);
        box->isLocked = true;
        box->explosionDamage = 0;
        engine::Random::Shared().Seed(5);
    }
    ~LockpickTest() override { UIGlobalController::ResetInstance(); }

    Circlelock& Ring(engine::SceneObject& lock, const char* name, float radius, float zoneAngle) {
        engine::SceneObject& object = lock.CreateChild(name);
        auto& ring = object.AddComponent<Circlelock>();
        ring.radius = radius;
        ring.maxSpeed = 0;  // still, so that a test can aim
        auto& zone = object.CreateChild("Zone").AddComponent<ZoneLock>();
        zone.ConnectedCircleLock = &ring;
        zone.angle = zoneAngle;
        zone.halfWidth = 10;
        return ring;
    }
    /// Turns the pick until it points at that angle of the lock (it starts at 0: a turn of -90 degrees).
    void Aim(float lockAngle) {
        const float turn = lockAngle - 90;
        pick->Rotate(turn > pick->rotation ? 1 : -1);
        for (int frame = 0; frame < 2000 && std::abs(pick->rotation - turn) > 1.5f; ++frame) Frame();
        pick->Rotate(0);
    }
    /// Pushes the pick in for the given time.
    void Push(double seconds) {
        pick->DownLockpick(true);
        Advance(seconds);
        pick->DownLockpick(false);
    }
    void Start() {
        box->Use(character);  // a locked box opens the game
        ASSERT_TRUE(panel->ActiveSelf());
        Frame();
    }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* effect = nullptr;
    Circlelock* outer = nullptr;
    Circlelock* inner = nullptr;
    Lockpick* pick = nullptr;
    UIGlobalController* board = nullptr;
    DropContainer* box = nullptr;
};

TEST_F(LockpickTest, TouchingARingOutsideItsZoneBreaksThePickAndResetsTheLock) {
    Start();
    EXPECT_EQ(pick->currentContainer.Get(), box);
    // The pick starts pointing at the outer ring's zone: in through it and past the open ring.
    Push(0.8);
    EXPECT_TRUE(outer->IsOpen) << "the zone is touched before its ring";
    EXPECT_EQ(box->lockpicks, 5);
    Push(2.0);  // on to the inner ring, whose zone lies opposite
    EXPECT_EQ(box->lockpicks, 4);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_FALSE(outer->IsOpen) << "every ring closes again";
    EXPECT_FLOAT_EQ(pick->rotation, -90);
    EXPECT_EQ(pick->Owner().LocalPosition(), glm::vec2(0, 2.9f));
    EXPECT_FALSE(pick->downLockpick);
    Frame();
    EXPECT_EQ(panel->GetComponentInChildren<engine::UiText>()->Text(), "4");
}

TEST_F(LockpickTest, AZoneThatTurnsOntoAWaitingPickOpensItsRing) {
    Start();
    Aim(90);  // away from both zones
    pick->DownLockpick(true);
    for (int frame = 0; frame < 2000 && glm::length(pick->Tip()) > 2.55f; ++frame) Frame();
    pick->DownLockpick(false);
    ASSERT_GT(glm::length(pick->Tip()), 2.4f) << "the pick waits outside the outer ring, within its zone's reach";
    EXPECT_FALSE(outer->IsOpen);
    // The ring turns its zone round to the waiting pick.
    for (float turn = 0; turn <= 100; turn += 2) {
        outer->Owner().SetLocalRotation(turn);
        Frame();
    }
    EXPECT_TRUE(outer->IsOpen) << "the zone met the pick";
    Push(0.5);  // in past the open ring
    EXPECT_EQ(box->lockpicks, 5);
    EXPECT_LT(glm::length(pick->Tip()), 2.4f);
}

TEST_F(LockpickTest, FiveBreaksLeaveNoPickAndTheBoxUnusableUntilItGoes) {
    Start();
    for (int i = 0; i < 5; ++i) {
        Aim(90);  // away from both zones, then onto the outer ring
        Push(1.0);
    }
    EXPECT_EQ(box->lockpicks, 0);
    EXPECT_TRUE(box->IsOutOfPicklocks());
    EXPECT_FALSE(pick->Owner().ActiveSelf()) << "no pick left to show";
    EXPECT_TRUE(panel->ActiveSelf()) << "the panel stays, showing 0, until it is left";
    pick->Leave();
    EXPECT_FALSE(panel->ActiveSelf());
    box->Use(character);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(stash->IsShowing());
    const engine::Ref<engine::SceneObject> object(box->Owner());
    Advance(DropContainer::kOutOfPicksSeconds + 1);
    EXPECT_FALSE(object);
}

TEST_F(LockpickTest, ThroughBothZonesToTheCoreClosesThePanelBeforeTheTrapRoll) {
    Start();
    Push(0.8);  // through the outer zone and ring
    Aim(180);
    Push(3.0);  // round to the inner zone, then in to the core
    EXPECT_FALSE(panel->ActiveSelf()) << "the controls are back";
    EXPECT_EQ(box->lockpicks, 5);
    // 11 in 100 the trap goes off and takes the box; otherwise it opens.
    if (box->Owner().Destroying()) return;
    EXPECT_TRUE(stash->IsShowing());
    EXPECT_TRUE(box->isAlreadyOpened);
}

TEST_F(LockpickTest, TurningAndPushingTogetherMoveThePickBothWaysInOneStep) {
    Start();
    const glm::vec2 tip = pick->Tip();
    pick->Rotate(1);
    pick->DownLockpick(true);
    Frame();
    Frame();
    const glm::vec2 moved = pick->Tip();
    EXPECT_GT(pick->rotation, -90);
    EXPECT_LT(glm::length(moved), glm::length(tip));
}

}  // namespace
}  // namespace greyfen
