#include "player/animation/animator_link.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace greyfen {
namespace {

/// A body's animator and the hands that follow it through a link on the hands' object.
class AnimatorLinkTest : public testing_support::EngineTest {
protected:
    AnimatorLinkTest() {
        body.SetFloat("moveSpeed", 2.5f);
        body.SetInt("Index", 3);
        body.SetBool("isMove", true);
        link = &handsObject.AddComponent<AnimatorLink>();
        link->source = &body;
    }

    engine::SceneObject& bodyObject = scene_->CreateObject("Body");
    engine::SceneObject& handsObject = bodyObject.CreateChild("Hands");
    engine::Animator& body = bodyObject.AddComponent<engine::Animator>();
    engine::Animator& hands = handsObject.AddComponent<engine::Animator>();
    AnimatorLink* link = nullptr;
};

TEST_F(AnimatorLinkTest, TheHandsFollowTheBodysValuesAndTheNamesItLearnsLater) {
    Frame();
    EXPECT_EQ(hands.GetFloat("moveSpeed"), 2.5f);
    EXPECT_EQ(hands.GetInt("Index"), 3);
    EXPECT_TRUE(hands.GetBool("isMove"));

    body.SetFloat("moveSpeed", 0.5f);
    body.SetBool("isMove", false);
    body.SetBool("IsAiming", true);  // a name the link has not seen
    body.ResetTrigger("Reload");     // triggers go only as they are set
    Frame();
    EXPECT_EQ(hands.GetFloat("moveSpeed"), 0.5f);
    EXPECT_FALSE(hands.GetBool("isMove"));
    EXPECT_TRUE(hands.GetBool("IsAiming"));
    EXPECT_FALSE(hands.HasParameter("Reload"));
    body.SetBool("IsAiming", false);
    link->Copy();
    EXPECT_FALSE(hands.GetBool("IsAiming"));
}

// A copy that would change nothing is skipped: a value set on the hands alone must still be put back.
TEST_F(AnimatorLinkTest, AValueSetOnTheHandsAloneIsPutBackByTheNextCopy) {
    Frame();
    hands.SetFloat("moveSpeed", 9.0f);
    hands.SetBool("isMove", false);
    Frame();
    EXPECT_EQ(hands.GetFloat("moveSpeed"), 2.5f);
    EXPECT_TRUE(hands.GetBool("isMove"));
    Frame();
    body.SetInt("Index", 5);
    link->Copy();
    EXPECT_EQ(hands.GetInt("Index"), 5);
    hands.SetInt("Index", 0);
    link->Copy();
    EXPECT_EQ(hands.GetInt("Index"), 5);
}

TEST_F(AnimatorLinkTest, AnotherAnimatorOnEitherSideIsFollowedOrFed) {
    Frame();
    engine::Animator& spare = scene_->CreateObject("Spare").AddComponent<engine::Animator>();
    link->target = &spare;
    Frame();
    EXPECT_EQ(spare.GetFloat("moveSpeed"), 2.5f);
    EXPECT_TRUE(spare.GetBool("isMove"));

    // A second body with the same names learned in the same order.
    engine::Animator& other = scene_->CreateObject("Other").AddComponent<engine::Animator>();
    other.SetFloat("moveSpeed", 7.0f);
    other.SetInt("Index", 1);
    other.SetBool("isMove", false);
    link->source = &other;
    Frame();
    EXPECT_EQ(spare.GetFloat("moveSpeed"), 7.0f);
    EXPECT_EQ(spare.GetInt("Index"), 1);
    EXPECT_FALSE(spare.GetBool("isMove"));

    other.Owner().Destroy();
    Frame();
    body.SetFloat("moveSpeed", 4.0f);
    link->source = &body;
    Frame();
    EXPECT_EQ(spare.GetFloat("moveSpeed"), 4.0f);
}

TEST_F(AnimatorLinkTest, AKindThatTheBodysControllerDeclaresIsFollowed) {
    body.ResetTrigger("Aim");
    Frame();
    EXPECT_FALSE(hands.HasParameter("Aim"));  // a trigger is not copied

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{.name = "Aim", .kind = engine::ParameterKind::boolValue}};
    controller->states = {{.name = "Wait"}};
    body.SetController(controller);
    body.SetBool("Aim", true);
    Frame();
    EXPECT_TRUE(hands.GetBool("Aim"));
}

}  // namespace
}  // namespace greyfen
