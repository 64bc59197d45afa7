/*
 * Runs whole simulations and checks where bodies end up: hinges, separate small worlds, collision
 * filtering, and kinematic and static bodies. Tests build round bodies with Ball, set speeds or
 * motors, advance with Steps and compare positions within a tolerance. At 0.02 seconds a step, 50
 * steps make one second, so the expected distances and angles can be read straight from the
 * speeds. One test stands apart and checks just the error messages for faulty collision matrices.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world_root.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/schema.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

using namespace engine;
using physics_testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class WorldTest : public physics_testing::PhysicsTest {
protected:
    // Makes a ball of radius 0.5 and returns its Rigidbody; callers reach the object through
    // Owner(). With a parent, the place is relative to that parent.
    Rigidbody& Ball(const std::string& name, glm::vec2 at, SceneObject* parent = nullptr, int layer = 0) {
        SceneObject& object = Make(name, at, parent);
        object.SetLayer(layer);
        auto& body = object.AddComponent<Rigidbody>();
        object.AddComponent<CircleCollider>().SetRadius(0.5f);
        return body;
    }
};

TEST_F(WorldTest, AHingeMotorTurnsItsBodyAboutTheAnchor) {
    Rigidbody& arm = Ball("Arm", {2, 0});
    auto& hinge = arm.Owner().AddComponent<HingeJoint>();
    hinge.SetAnchor({-2, 0});  // the world's origin
    hinge.SetUseMotor(true);
    hinge.SetMotor({90, 1000});
    // One second at 90 degrees a second takes the arm from (2, 0) to (0, 2), counterclockwise.
    Steps(50);
    EXPECT_NEAR(hinge.JointSpeed(), 90, 1);
    EXPECT_NEAR(hinge.JointAngle(), 90, 5);
    EXPECT_NEAR(arm.Owner().Position().x, 0, 0.15f) << "a quarter turn about the origin";
    EXPECT_NEAR(arm.Owner().Position().y, 2, 0.15f);
    EXPECT_NEAR(arm.Owner().Rotation(), 90, 5);

    hinge.SetMotor({0, 1000});
    Steps(60);  // the hinge gives a little before it holds
    const glm::vec2 stopped = arm.Owner().Position();
    Steps(10);
    EXPECT_NEAR(glm::distance(arm.Owner().Position(), stopped), 0, 1e-3f) << "speed 0 holds it still";
}

TEST_F(WorldTest, AHingeOnAConnectedBodyComesBackWhenTheBodyIsEnabledAgain) {
    Rigidbody& base = Ball("Base", {0, 0});
    base.SetType(BodyType::kinematic);
    Rigidbody& arm = Ball("Arm", {2, 0});
    auto& hinge = arm.Owner().AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&base);
    // Taken from the arm's own position, so 2 - 2 = 0 puts the pivot at the centre of the base.
    hinge.SetAnchor({-2, 0});
    // With the connected body hidden the hinge has nothing to act on and reports speed 0. Showing
    // the base again must restore the joint without the test touching the hinge.
    base.Owner().SetActive(false);
    Steps(2);
    EXPECT_EQ(hinge.JointSpeed(), 0);
    base.Owner().SetActive(true);
    base.SetVelocity({1, 0});  // the base drags the arm along
    Steps(50);
    EXPECT_NEAR(base.Owner().Position().x, 1, 1e-3f);
    // The base has moved 1 unit, and the arm must still be 2 units from it. An arm left behind at
    // x = 2 would be only 1 away.
    EXPECT_NEAR(glm::distance(arm.Owner().Position(), base.Owner().Position()), 2, 0.05f);
}

TEST_F(WorldTest, ASmallWorldSeesNothingOfTheScenesBodiesNorTheyOfIt) {
    SceneObject& panel = Make("Panel", {100, 0});
    auto& root = panel.AddComponent<PhysicsWorldRoot>();
    // Place (0, 0) under the panel is (100, 0) in the scene, exactly where the outside ball
    // stands. In one shared world the two would collide.
    Rigidbody& ring = Ball("Ring", {0, 0}, &panel);
    Listen(ring.Owner());
    Rigidbody& outside = Ball("Outside", {100, 0});
    Listen(outside.Owner());
    ring.SetVelocity({1, 0});
    Steps(25);
    EXPECT_THAT(TakeLines(), IsEmpty()) << "on the same spot, in different worlds";
    // 25 steps at speed 1 cover 0.5 units. The outside ball must not move at all.
    EXPECT_NEAR(ring.Owner().Position().x, 100.5f, 1e-3f) << "the small world is stepped too";
    EXPECT_NEAR(outside.Owner().Position().x, 100, 1e-3f);
    EXPECT_EQ(ring.World(), &root.World());
    // Both queries cover the same circle, yet each world returns just its own collider.
    EXPECT_THAT(World().OverlapCircle({100, 0}, 2), ElementsAre(outside.Owner().GetComponent<Collider>()));
    EXPECT_THAT(root.World().OverlapCircle({100, 0}, 2), ElementsAre(ring.Owner().GetComponent<Collider>()));
}

TEST_F(WorldTest, ASmallWorldWorksInItsPanelsFrame) {
    // A panel laid out in pixels, scaled on screen: the simulation runs in metres of 100 pixels.
    SceneObject& panel = Make("Panel", {500, 300});
    panel.SetLocalScale({0.5f, 0.5f});
    panel.AddComponent<PhysicsWorldRoot>().SetUnitsPerMetre(100);
    SceneObject& artifact = Make("Artifact", {200, 0}, &panel);
    // Added before the Rigidbody on purpose of order: the hinge has to work although its body
    // arrives later.
    auto& hinge = artifact.AddComponent<HingeJoint>();
    artifact.AddComponent<Rigidbody>();
    artifact.AddComponent<CircleCollider>().SetRadius(40);
    // The anchor is in panel units, like the radius: 200 units are 2 metres, and the pivot falls
    // on the panel's centre. The panel's scale of 0.5 must not change this.
    hinge.SetAnchor({-200, 0});
    hinge.SetUseMotor(true);
    hinge.SetMotor({180, 1e9f});
    // One second at 180 degrees a second is half a turn, from x = 200 to -200. The second run of
    // 50 steps completes the circle, back to 200.
    Steps(50);
    EXPECT_NEAR(artifact.LocalPosition().x, -200, 2) << "half a turn about the panel's centre";
    EXPECT_NEAR(artifact.LocalPosition().y, 0, 25);  // the motor is a little soft
    panel.SetPosition({0, 0});                       // the panel moves on screen; the game inside goes on undisturbed
    Steps(50);
    EXPECT_NEAR(artifact.LocalPosition().x, 200, 4);
    EXPECT_NEAR(hinge.JointSpeed(), 180, 10);
}

TEST_F(WorldTest, TheCollisionMatrixAndIgnoredPairsLetBodiesPass) {
    // A layer's number is its place in the list: Default 0, Walls 1, Ghosts 2. The ignored pair is
    // symmetric in meaning, written by name and asked for by number.
    auto matrix = CollisionMatrix::FromJson(
        nlohmann::json::parse(R"({"layers": ["Default", "Walls", "Ghosts"], "ignore": [["Ghosts", "Walls"]]})"));
    EXPECT_FALSE(matrix.Touches(2, 1));
    EXPECT_TRUE(matrix.Touches(2, 0));
    EXPECT_EQ(matrix.LayerOf("Walls"), 1);
    PhysicsSystem::Of(engine_).SetMatrix(matrix);

    SceneObject& wall = Make("Wall", {2, 0});
    wall.SetLayer(1);
    auto& wallBox = wall.AddComponent<BoxCollider>();
    // The wall spans y from -5 to 5, so it stands in the way of all three balls. They start 3
    // units apart and do not touch one another.
    wallBox.SetSize({0.5f, 10});
    Rigidbody& ghost = Ball("Ghost", {0, 0}, nullptr, 2);
    Rigidbody& man = Ball("Man", {0, 3}, nullptr, 0);
    Rigidbody& friendly = Ball("Friend", {0, -3}, nullptr, 0);
    // Friend shares layer 0 with Man, so this single pair of colliders is all that sets their
    // results apart.
    World().IgnoreCollision(*friendly.Owner().GetComponent<Collider>(), wallBox);
    for (Rigidbody* body : {&ghost, &man, &friendly}) body->SetVelocity({4, 0});
    // A free ball covers 4 units. Man is held where his edge meets the wall's face: 2 - 0.25 - 0.5
    // = 1.25.
    Steps(50);
    EXPECT_GT(ghost.Owner().Position().x, 3);
    EXPECT_LT(man.Owner().Position().x, 2);
    EXPECT_GT(friendly.Owner().Position().x, 3);

    man.Owner().SetLayer(2);  // a layer changed at run time counts from the next step
    // The wall has stopped him, so he needs his speed again. From about 1.25 another second takes
    // him well past 3.
    man.SetVelocity({4, 0});
    Steps(50);
    EXPECT_GT(man.Owner().Position().x, 3);
}

TEST_F(WorldTest, AFaultyCollisionMatrixNamesItsPlace) {
    // Each row holds a faulty matrix and the exact message expected. Indices count from zero, and
    // a repeated name is reported at its second place.
    const char* faults[][2] = {
        {R"({"ignore": [["Nowhere", 1]]})", "ignore[0]: unknown layer \"Nowhere\""},
        {R"({"ignore": [[0, 32]]})", "ignore[0]: layer 32 is not between 0 and 31"},
        {R"({"ignore": [[0]]})", "ignore[0]: expected a pair of layers"},
        {R"({"layers": ["A", "A"]})", "layers[1]: \"A\" is named twice"},
        {R"({"ignores": []})", "unknown key \"ignores\""},
    };
    for (const auto& [json, message] : faults) {
        try {
            CollisionMatrix::FromJson(nlohmann::json::parse(json));
            // Reached only if the faulty matrix was accepted; without it such a row would pass
            // unnoticed.
            ADD_FAILURE() << json;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST_F(WorldTest, KinematicBodiesMoveByMovePositionAndStaticsStay) {
    Rigidbody& door = Ball("Door", {0, 0});
    door.SetType(BodyType::kinematic);
    Rigidbody& crate = Ball("Crate", {1.5f, 0});
    Rigidbody& pillar = Ball("Pillar", {0, 5});
    pillar.SetType(BodyType::static_);
    // Carried out by the next step, which covers the whole unit at once.
    door.MovePosition({1, 0});
    Steps(1);
    EXPECT_NEAR(door.Owner().Position().x, 1, 1e-4f);
    EXPECT_EQ(door.Velocity(), glm::vec2(0, 0)) << "the move does not leave it drifting";
    Steps(5);
    EXPECT_NEAR(door.Owner().Position().x, 1, 1e-4f);
    // The door ends at 1 and both radii are 0.5, so the crate has to move from 1.5 to about 2 to
    // be clear; 1.9 tolerates a small overlap.
    EXPECT_GT(crate.Owner().Position().x, 1.9f) << "pushed aside";
    // A static body must ignore its velocity, so the position is compared exactly.
    pillar.SetVelocity({3, 0});
    Steps(5);
    EXPECT_EQ(pillar.Owner().Position(), glm::vec2(0, 5));
}

}  // namespace
