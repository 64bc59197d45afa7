/*
 * Poses a two-bone arm with the IK component and checks the resulting world positions after a
 * frame. Tests move the target or flip the bend, run Frame to solve, then measure the hand's
 * distance to the goal and the side on which the elbow lies.
 */
#include "engine/animation/two_bone_ik.h"

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <glm/geometric.hpp>

namespace {

// Positive when b points counterclockwise from a, negative when clockwise, zero when they are
// parallel.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

class TwoBoneIkTest : public testing_support::EngineTest {
protected:
    // A doll at (3, 1) with an arm of two bones of length 1 pointing right; the hand at the end.
    TwoBoneIkTest() {
        doll.SetPosition({3, 1});
        upper = &doll.CreateChild("UpperArm");
        lower = &upper->CreateChild("Forearm");
        lower->SetLocalPosition({1, 0});
        hand = &lower->CreateChild("Hand");
        hand->SetLocalPosition({1, 0});
        ik = &doll.AddComponent<engine::TwoBoneIk>();
        ik->upper = upper;
        ik->lower = lower;
        ik->effector = hand;
        ik->target = &target;
    }

    // Sign of the elbow's side of the line from shoulder to target, taken from world positions, so
    // mirroring the doll does not change its meaning.
    float ElbowSide() const {
        return Cross(target.Position() - upper->Position(), lower->Position() - upper->Position());
    }

    engine::SceneObject& doll = scene_->CreateObject("Doll");
    engine::SceneObject& target = scene_->CreateObject("Target");
    engine::SceneObject* upper = nullptr;
    engine::SceneObject* lower = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::TwoBoneIk* ik = nullptr;
};

TEST_F(TwoBoneIkTest, ReachesAReachableTargetWithTheElbowOnTheFlagsSide) {
    // Distances from the shoulder at (3, 1) are about 1.41, 0.94 and 1.68, all under the reach of
    // 2, so the elbow stays bent and its side is well defined.
    for (const glm::vec2 goal : {glm::vec2(4, 2), glm::vec2(2.2f, 0.5f), glm::vec2(3.5f, -0.6f)}) {
        for (const bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << goal.x << "," << goal.y << (flip ? " flipped" : ""));
            target.SetPosition(goal);
            ik->SetFlipped(flip);
            Frame();
            EXPECT_NEAR(glm::distance(hand->Position(), goal), 0, 1e-3f);
            EXPECT_NEAR(glm::distance(lower->Position(), upper->Position()), 1, 1e-4f);  // bones keep their length
            if (flip)
                EXPECT_LT(ElbowSide(), 0);
            else
                EXPECT_GT(ElbowSide(), 0);
        }
    }
}

TEST_F(TwoBoneIkTest, PointsStraightAtATargetOutOfReach) {
    // The target is 5 above the shoulder but the arm reaches 2, so the hand ends at (3, 3).
    target.SetPosition({3, 6});
    Frame();
    EXPECT_NEAR(hand->Position().x, 3, 1e-2f);
    EXPECT_NEAR(hand->Position().y, 3, 1e-2f);
}

TEST_F(TwoBoneIkTest, WorksInsideAMirroredDoll) {
    doll.SetLocalScale({-1, 1});  // facing left
    target.SetPosition({1.6f, 1.5f});
    for (const bool flip : {false, true}) {
        ik->SetFlipped(flip);
        Frame();
        EXPECT_NEAR(glm::distance(hand->Position(), target.Position()), 0, 1e-3f);
        // Unflipped still means the positive side in world space, although the doll's x axis is
        // reversed.
        EXPECT_EQ(ElbowSide() < 0, flip);
    }
}

}  // namespace
