/*
 * Checks aiming from the bare angle arithmetic up to whole bodies. The first tests call the static
 * angle functions alone; the others share a fixture with one body, one turning part, one aim point
 * and two limbs, move the point and run frames. Facing takes two frames to change, so tests of it
 * run frames in pairs. Some tests also set state that outlives the scene, such as the move vector
 * and the local character, and put it back at their end.
 */
#include "engine/animation/two_bone_ik.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "player/aim/aim_object.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/aim/rotation_target.h"
#include "player/character/character.h"
#include "player/movement/input_handler.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace greyfen {
namespace {

TEST(AimObjectAngles, TheSignedAngleIsPositiveAboveTheRightDirectionOnEitherSide) {
    struct Case {
        glm::vec2 direction;
        float angle;
    };
    // The angle is measured from the horizontal on the point's own side: (-1, 1) gives 45 like (1,
    // 1), not 135. A zero direction has no angle and must give 0.
    for (const Case& c : {Case{{1, 0}, 0}, Case{{1, 1}, 45}, Case{{1, -1}, -45}, Case{{-1, 1}, 45}, Case{{-1, -1}, -45},
                          Case{{0, 1}, 90}, Case{{0, 0}, 0}})
        EXPECT_NEAR(AimObject::SignedAimAngle(c.direction, {1, 0}), c.angle, 1e-3)
            << c.direction.x << ", " << c.direction.y;
}

TEST(AimObjectAngles, TheWindowClampsTheAngleAndAnInvertedWindowSplitsAtItsMinimum) {
    struct Case {
        float angle;
        glm::vec2 window;
        float offset;
        float limited;
    };
    // An offset of 20 lifts the upper bound from 40 to 60, so 70 becomes 60. In the inverted
    // window {0, -30} the lower bound decides first: -5 is below 0 and gives 0, while 0 itself is
    // not below it, exceeds -30 and gives -30.
    for (const Case& c : {Case{70, {-100, 40}, 0, 40}, Case{-120, {-100, 40}, 0, -100}, Case{10, {-100, 40}, 0, 10},
                          Case{70, {-100, 40}, 20, 60}, Case{-5, {0, -30}, 0, 0}, Case{0, {0, -30}, 0, -30},
                          Case{45, {0, -30}, 0, -30}})
        EXPECT_FLOAT_EQ(AimObject::Limit(c.angle, c.window, c.offset), c.limited) << c.angle;
}

// One body wired by hand, with an aim, a turning part on a child, two limbs and a separate aim
// point; tests change only what they need.
class AimTest : public testing_support::EngineTest {
protected:
    AimTest() {
        body = &scene_->CreateObject("Body");
        // Inactive until the fields below are filled in, so that the aim does not start working
        // with its target, part and limbs still unset.
        body->SetActive(false);
        aim = &body->AddComponent<HumanAim>();
        auto& arm = body->CreateChild("Arm");
        part = &arm.AddComponent<AimObject>();
        auto& point = scene_->CreateObject("Point");
        target = &point.AddComponent<AimTarget>();
        for (const char* name : {"Left", "Right"}) {
            auto& limb = body->CreateChild(name);
            auto& ik = limb.AddComponent<engine::TwoBoneIk>();
            (name[0] == 'L' ? aim->defaultLeft : aim->defaultRight).push_back(&ik);
        }
        aim->trackedObjects = {part};
        aim->target = target;
        body->SetActive(true);
    }

    engine::SceneObject* body = nullptr;
    HumanAim* aim = nullptr;
    AimObject* part = nullptr;
    AimTarget* target = nullptr;
};

TEST_F(AimTest, AnAimPointPassingToTheLeftFlipsTheDollOnTheFollowingFrame) {
    target->Owner().SetPosition({3, 1});
    // Two frames bring the doll to a settled right facing before the point changes sides.
    Frame();
    Frame();
    EXPECT_GT(body->LocalScale().x, 0);
    target->Owner().SetPosition({-3, 1});
    Frame();
    EXPECT_GT(body->LocalScale().x, 0);  // seen this frame, applied on the next
    Frame();
    EXPECT_LT(body->LocalScale().x, 0);
    // After the turn the two sides carry opposite flags, so a single flag given to both limbs
    // would fail one of these checks.
    EXPECT_FALSE(aim->defaultLeft[0]->Flipped());
    EXPECT_TRUE(aim->defaultRight[0]->Flipped());
}

TEST_F(AimTest, APartTurnsTowardThePointWithinItsWindow) {
    part->SetAngleLimiterDefault();
    // 70 degrees above the right direction: limited to 40, turned by the negated angle.
    target->Owner().SetPosition({std::cos(70 / 57.29578f) * 4, std::sin(70 / 57.29578f) * 4});
    part->Rotate(*target);
    // The turn covers only this share of the way: with a delta of 0.02 it is 0.92, which puts the
    // part at -36.8 degrees instead of -40. From a delta of 0.1 on it covers the whole way.
    const float factor = std::min(1.0f, engine::Engine::Current().GetTime().deltaTime + 0.9f);
    EXPECT_NEAR(part->Owner().LocalRotation(), -40 * factor, 1e-3);
    EXPECT_FLOAT_EQ(part->cachedValue, 0);

    // A point exactly at the origin puts the part back where it was before the last turn.
    target->Owner().SetPosition({0, 0});
    part->Rotate(*target);
    EXPECT_FLOAT_EQ(part->Owner().LocalRotation(), 0);
}

TEST_F(AimTest, AtRestThePartsTurnBackAndStayThereUntilRotationIsAllowedAgain) {
    part->SetAngleLimiterDefault();
    target->Owner().SetPosition({1, -1});
    Frame();
    // The point lies 45 degrees below the right direction and the part turns by the negated angle,
    // hence a positive rotation. The bound of 10 is loose on purpose of the partial turn, and only
    // has to tell a turned part from a resting one.
    EXPECT_GT(part->Owner().LocalRotation(), 10);
    aim->SetCanRotate(false);
    EXPECT_TRUE(aim->isDefaulted);
    // The way back takes time, so the rest rotation is checked after more than a second and not on
    // the next frame.
    Advance(1.2);
    EXPECT_NEAR(part->Owner().Rotation(), part->defaultRotation, 1e-3);
    aim->SetCanRotate(true);
    EXPECT_FALSE(aim->isDefaulted);
    // The point has not moved meanwhile, so a single frame must turn the part toward it again.
    Frame();
    EXPECT_GT(part->Owner().LocalRotation(), 10);
}

TEST_F(AimTest, NeitherRaisedNorWalkingNothingTurns) {
    // The point below stands at 45 degrees, well inside the window, so only the cleared flag and
    // the missing movement can keep the part at 0.
    aim->UseAim = false;
    part->SetAngleLimiterDefault();
    target->Owner().SetPosition({1, 1});
    Frame();
    EXPECT_FLOAT_EQ(part->Owner().LocalRotation(), 0);
}

TEST_F(AimTest, TheBodyWalksFromAMoveVectorOfThreeTenths) {
    auto& owner = scene_->CreateObject("Character");
    auto& character = owner.AddComponent<Character>();
    aim->_character = &character;
    aim->needTrashHold = true;
    struct Case {
        glm::vec2 move;
        bool walks;
    };
    // The limit is inclusive and concerns the size of the push, not its sign: 0.3 walks and so
    // does -0.5 downward. The zero case comes after walking ones, to show that the flag also falls
    // back.
    for (const Case& c : {Case{{0.2f, 0}, false}, Case{{0.3f, 0}, true}, Case{{0, -0.5f}, true}, Case{{0, 0}, false}}) {
        InputHandler::SetMoveVector(c.move);  // the character takes the stick's vector each frame
        Frame();
        EXPECT_EQ(aim->inMove, c.walks) << c.move.x << ", " << c.move.y;
    }
    // Without this flag even a full push must leave inMove alone; it is false already from the
    // last case.
    aim->needTrashHold = false;
    InputHandler::SetMoveVector({1, 0});
    Frame();
    EXPECT_FALSE(aim->inMove);
    // The move vector is static and would otherwise push the characters of later tests.
    InputHandler::SetMoveVector({0, 0});
}

TEST_F(AimTest, TheOwnersFlagsAreTakenOnlyFromTheOwner) {
    // Sender 5 is not the owner here, so both calls must leave the initial values, true and false.
    // The empty call info further down is accepted as the owner's.
    aim->SyncIsOnlinePlayerUseAim(false, engine::CallInfo{.sender = 5});
    aim->SyncIsOnlinePlayerInMove(true, engine::CallInfo{.sender = 5});
    EXPECT_TRUE(aim->UseAim);
    EXPECT_FALSE(aim->inMove);
    aim->SyncIsOnlinePlayerUseAim(false, {});
    aim->SyncIsOnlinePlayerInMove(true, {});
    EXPECT_FALSE(aim->UseAim);
    EXPECT_FALSE(aim->isOnlinePlayerAim);
    EXPECT_TRUE(aim->isOnlinePlayerInMove);
    // A peer counts as the owner as the server marked it when sending, also in a call kept for joiners.
    const engine::CallInfo owners{.sender = 5, .replay = true, .fromOwner = true};
    // The number is the same 5 that was refused above; what makes the difference is how the call
    // is marked, not who sent it.
    aim->SyncIsOnlinePlayerUseAim(true, owners);
    aim->SyncIsOnlinePlayerInMove(false, owners);
    EXPECT_TRUE(aim->isOnlinePlayerAim);
    EXPECT_FALSE(aim->isOnlinePlayerInMove);
}

TEST_F(AimTest, ADeadLocalCharacterKeepsItsFacingWhileTheOtherHumanoidsStillTurn) {
    auto& statsHolder = scene_->CreateObject("Stats");
    auto& stats = statsHolder.AddComponent<PlayerStats>();
    auto& owner = scene_->CreateObject("Character");
    auto& character = owner.AddComponent<Character>();
    PlayerFactory::SetLocalCharacter(&character);
    aim->_character = &character;  // the body of the fixture is the local character's

    // This aim has no character, so the local player's death must not hold it; it shares the aim
    // point, which makes both bodies face the same test.
    auto& otherBody = scene_->CreateObject("Other");
    auto& otherAim = otherBody.AddComponent<HumanAim>();
    otherAim.target = target;
    target->Owner().SetPosition({3, 1});
    // Both bodies must first face right, or an unchanged facing later would prove nothing.
    Frame();
    Frame();
    ASSERT_GT(body->LocalScale().x, 0);
    ASSERT_GT(otherBody.LocalScale().x, 0);

    stats.IsDead = true;
    target->Owner().SetPosition({-3, 1});
    // Two frames again, as a flip is applied one frame after it is seen; after one, the living
    // body would not have turned either.
    Frame();
    Frame();
    EXPECT_GT(body->LocalScale().x, 0);
    EXPECT_LT(otherBody.LocalScale().x, 0);

    // Both are reached statically and outlive this scene, so they are cleared for the tests that
    // follow.
    PlayerFactory::SetLocalCharacter(nullptr);
    PlayerStats::ResetInstance();
}

TEST_F(AimTest, ThePlayersAimPointRunsAheadOfTheStickAndTheCameraPointAFifthOfTheWay) {
    auto& player = scene_->CreateObject("Player");
    auto& pointObject = player.CreateChild("AimPoint");
    auto& cameraPoint = scene_->CreateObject("CameraPoint");
    auto& point = pointObject.AddComponent<RotationTarget>();
    point.SubTarget = &cameraPoint;
    // 200 steps of 0.02 are 4 seconds, enough for the point to settle 5 units from the player at
    // the origin. The camera point settles at a fifth of that, 1, and is given a wider tolerance.
    for (int step = 0; step < 200; ++step) point.Follow({1, 0}, 0.02f);
    EXPECT_NEAR(pointObject.Position().x, 5, 1e-3);
    EXPECT_NEAR(cameraPoint.Position().x, 1, 1e-2);
    point.Follow({0, 0}, 0.02f);  // a resting stick leaves it where it is
    EXPECT_NEAR(pointObject.Position().x, 5, 1e-3);
}

}  // namespace
}  // namespace greyfen
