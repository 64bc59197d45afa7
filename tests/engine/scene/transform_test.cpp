/*
 * Compares the world transforms that scene objects keep with the same values worked out afresh.
 * The plain functions climb from an object through its parents at each call, so they cannot go
 * stale and serve as the reference. The fixture builds a chain of four objects and a separate
 * root, and the tests move, turn, scale or re-parent them and compare again. Reading the world
 * values is also what fills them, so each comparison prepares the next change.
 */
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using testing_support::EngineTest;

// A positive angle turns x towards y: (1, 0) by 90 degrees gives (0, 1).
glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// The world transform worked out from the local values up the parents, nothing kept.
glm::vec2 PlainTransformPoint(const SceneObject& object, glm::vec2 local) {
    // Scale first, then turn, then move. In an object at (10, 0), turned by 90 and scaled by 2,
    // the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    const glm::vec2 inParent = object.LocalPosition() + Turned(local * object.LocalScale(), object.LocalRotation());
    return object.Parent() ? PlainTransformPoint(*object.Parent(), inParent) : inParent;
}
float PlainRotation(const SceneObject& object) {
    // Angles simply add up: a parent's negative scale mirrors positions but does not reverse the
    // turn of its children.
    return (object.Parent() ? PlainRotation(*object.Parent()) : 0) + object.LocalRotation();
}
glm::vec2 PlainScale(const SceneObject& object) {
    // A product for each axis, which leaves out the skew that a turned child gets from an unevenly
    // scaled parent. Only the point functions show that.
    return (object.Parent() ? PlainScale(*object.Parent()) : glm::vec2(1, 1)) * object.LocalScale();
}

class TransformTest : public EngineTest {
protected:
    // The references are set in the order of their declaration below, so each parent must be
    // declared before its child.
    TransformTest()
        : root_(scene_->CreateObject("Root")),
          arm_(root_.CreateChild("Arm")),
          hand_(arm_.CreateChild("Hand")),
          tip_(hand_.CreateChild("Tip")),
          other_(scene_->CreateObject("Other")) {
        root_.SetPosition({3, -2});
        arm_.SetLocalPosition({1, 0.5f});
        arm_.SetLocalRotation(30);
        hand_.SetLocalPosition({0.8f, 0});
        // Uneven factors show a wrong order of scaling and turning, which equal factors would
        // hide.
        hand_.SetLocalScale({1.5f, 0.5f});
        tip_.SetLocalPosition({0.2f, 0.1f});
        other_.SetPosition({-4, 7});
        other_.SetLocalRotation(-60);
        other_.SetLocalScale({2, 2});
    }

    /// Every object's kept world values against the plain ones.
    void ExpectKeptMatchesPlain(const std::string& step) {
        SCOPED_TRACE(step);
        for (const SceneObject* object : {&root_, &arm_, &hand_, &tip_, &other_}) {
            SCOPED_TRACE(object->Name());
            // A point away from the origin is needed, as the origin alone would show neither the
            // object's own turn nor its scale.
            const glm::vec2 point{0.3f, -0.7f};
            const glm::vec2 position = object->Position(), plainPosition = PlainTransformPoint(*object, {0, 0});
            EXPECT_NEAR(position.x, plainPosition.x, 1e-4);
            EXPECT_NEAR(position.y, plainPosition.y, 1e-4);
            const glm::vec2 world = object->TransformPoint(point), plainWorld = PlainTransformPoint(*object, point);
            EXPECT_NEAR(world.x, plainWorld.x, 1e-4);
            EXPECT_NEAR(world.y, plainWorld.y, 1e-4);
            // Starts from the plain world point, so that equal errors on the way out and back
            // cannot cancel each other. It needs scales other than 0, because a flattened point
            // cannot be brought back.
            const glm::vec2 back = object->InverseTransformPoint(plainWorld);
            EXPECT_NEAR(back.x, point.x, 1e-4);
            EXPECT_NEAR(back.y, point.y, 1e-4);
            EXPECT_NEAR(object->Rotation(), PlainRotation(*object), 1e-4);
            EXPECT_NEAR(object->WorldScale().x, PlainScale(*object).x, 1e-5);
            EXPECT_NEAR(object->WorldScale().y, PlainScale(*object).y, 1e-5);
        }
    }

    SceneObject& root_;
    SceneObject& arm_;
    SceneObject& hand_;
    SceneObject& tip_;
    SceneObject& other_;
};

// Each step changes one object after every object's world transform has been read (and so kept): the change must
// reach the kept transforms of its whole subtree, however deep, whether set locally, in the world or by moving
// the object to another parent.
TEST_F(TransformTest, AChangeReachesTheKeptTransformsOfTheWholeSubtree) {
    // The steps build on each other, so their order matters: the hand follows the other root only
    // after it was put under it, and the tip leaves the hand only at the end. The closures change
    // the fixture's objects when the loop below calls them, not here.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"root moved",
         [&] {
             root_.SetPosition({-1, 5});
         }},
        {"root turned", [&] { root_.SetRotation(75); }},
        {"root scaled",
         [&] {
             root_.SetLocalScale({-1, 2});
         }},
        {"arm moved locally",
         [&] {
             arm_.SetLocalPosition({0, -2});
         }},
        {"arm turned in the world", [&] { arm_.SetRotation(-20); }},
        {"hand placed in the world",
         [&] {
             hand_.SetPosition({10, 10});
         }},
        {"hand under another, kept in place", [&] { hand_.SetParent(&other_); }},
        {"other moved after taking the hand",
         [&] {
             other_.SetLocalPosition({6, 1});
         }},
        {"arm under another, local values kept", [&] { arm_.SetParent(&other_, false); }},
        {"hand to the roots, local values kept", [&] { hand_.SetParent(nullptr, false); }},
        {"tip under the arm, kept in place", [&] { tip_.SetParent(&arm_); }},
    };
    ExpectKeptMatchesPlain("at first");
    for (const auto& [name, step] : steps) {
        step();
        ExpectKeptMatchesPlain(name);
    }
}

TEST_F(TransformTest, AnObjectLeftStaleStillFollowsLaterChangesOfItsParents) {
    (void)tip_.Position();
    root_.SetPosition({1, 1});
    (void)root_.Position();  // the root is worked out again; the arm, hand and tip are not yet
    // Now the root is fresh while everything below it is still stale. Marking may stop early at a
    // stale object, but the next read must still use the newest values of all its parents.
    root_.SetPosition({2, 2});
    arm_.SetLocalRotation(90);
    ExpectKeptMatchesPlain("after two moves");
    // Made when the whole chain has just been read, so the root's turn must reach a child that
    // joined later.
    auto& late = hand_.CreateChild("Late");
    late.SetLocalPosition({1, 0});
    root_.SetRotation(180);
    const glm::vec2 plain = PlainTransformPoint(late, {0, 0});
    EXPECT_NEAR(late.Position().x, plain.x, 1e-4);
    EXPECT_NEAR(late.Position().y, plain.y, 1e-4);
}

TEST_F(TransformTest, PlacingInTheWorldUnderAZeroScaleKeepsThePlainRule) {
    // A zero scale counts as 1 on the way back, level by level (the root is neither turned nor scaled here).
    arm_.SetLocalScale({0, 1});
    // The arm's x scale is 0, so the way back cannot divide by it.
    hand_.SetPosition({5, 5});
    const glm::vec2 local = hand_.LocalPosition();
    // Only the arm's position and turn are taken off, no scale. The arm is at (4, -1.5) and turned
    // by 30, so (5, 5) leaves (1, 6.5), which turned back by 30 is about (4.12, 5.13).
    const glm::vec2 plainLocal = Turned(glm::vec2(5, 5) - PlainTransformPoint(arm_, {0, 0}), -PlainRotation(arm_));
    EXPECT_NEAR(local.x, plainLocal.x, 1e-4);
    EXPECT_NEAR(local.y, plainLocal.y, 1e-4);
}

}  // namespace
