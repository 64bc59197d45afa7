/*
 * Checks the small visual parts of the world one by one: a passing flock, scrolling backgrounds, a
 * skewed quad, roofs that fade, objects switched off outside the camera's area, and floating
 * objects. Rules that depend only on their arguments and settings are called directly with
 * numbers, without a scene. The others run as components: their fields are filled in first, then
 * frames or seconds pass and the result is read from the object, its mesh or its material.
 */
#include "core/popups/popup_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "world/visuals/birds.h"
#include "world/visuals/occlusion_2d.h"
#include "world/visuals/scroll.h"
#include "world/visuals/skew_quad.h"
#include "world/visuals/world_motions.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace greyfen {
namespace {

// Uses the shipped content because the flock makes its birds from a shipped template.
class FlockTest : public testing_support::ShippedContentTest {};

TEST_F(FlockTest, AFewBirdsCrossUpAndLeftThenShrinkToNothingInASecondAndAreGone) {
    // A fixed seed makes the number of birds and their places the same on every run; the checks
    // still allow the whole range.
    engine::Random::SeedRun(7);
    engine::SceneObject& object = scene_->CreateObject("Flock");
    auto& flock = object.AddComponent<BirdFlock>();
    flock.bird = "templates/world/visuals/bird.json";
    // Turns false when the flock's object is destroyed. The reference to the object must not be
    // used after that.
    engine::Ref<engine::SceneObject> alive;
    alive = &object;
    Frame();
    ASSERT_GE(flock.BirdCount(), 3);
    ASSERT_LE(flock.BirdCount(), 6);
    EXPECT_EQ(object.ChildCount(), static_cast<std::size_t>(flock.BirdCount()));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const glm::vec2 offset = object.Child(i).LocalPosition();
        EXPECT_GE(offset.x, 6);
        EXPECT_LE(offset.x, 11);
        // Each further bird starts one unit higher: the third, with i = 2, lies between 8 and 13.
        EXPECT_GE(offset.y, 6 + static_cast<float>(i));
        EXPECT_LE(offset.y, 11 + static_cast<float>(i));
    }
    Advance(1);
    // Eight units to the left and eight up in one second, with some room for the length of a
    // frame.
    EXPECT_NEAR(object.Position().x, -8, 0.3f);
    EXPECT_NEAR(object.Position().y, 8, 0.3f);

    Advance(13.9);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1) << "full size until the 15 s are up";
    const float height = object.Position().y;
    // About 15.5 s in all, halfway through the second of shrinking, so the scale should be near
    // 0.5.
    Advance(0.6);
    ASSERT_TRUE(alive);
    EXPECT_GT(object.LocalScale().x, 0.3f);
    EXPECT_LT(object.LocalScale().x, 0.8f);
    EXPECT_GT(object.Position().y - height, 15 * 0.3f) << "climbing away";
    // About 16.2 s in all, past the 15 s of flight and the one second of shrinking.
    Advance(0.7);
    EXPECT_FALSE(alive) << "gone once shrunk to nothing";
}

TEST(ScrollOffset, RunsOnceAcrossThePictureInTenThousandStepsAndKeepsTheOtherAxis) {
    float timer = 0;
    glm::vec2 offset{0, 0};
    const glm::vec2 saved{0.25f, 0.75f};
    for (int step = 1; step <= 10000; ++step) {
        // The offset is taken before the timer moves on, so step n sees n - 1 timer steps. At step
        // 5001 the timer is about 50, and 50 * 0.01 gives 0.5.
        offset = Scroll::OffsetAt(ProjectMode::moveX, timer, 0.01f, saved);
        timer += Scroll::kTimerStep;
        if (step == 5001) {
            EXPECT_NEAR(offset.x, 0.5f, 1e-3f);
        }
    }
    EXPECT_NEAR(offset.x, 0.9999f, 2e-3f);
    EXPECT_FLOAT_EQ(offset.y, 0.75f);
    // The timer is now about 100, and 100 * 0.01 = 1 is a full turn, which comes out as 0. The
    // saved x of 0.25 plays no part on the moving axis.
    EXPECT_NEAR(Scroll::OffsetAt(ProjectMode::moveX, timer, 0.01f, saved).x, 0, 2e-3f) << "and round again";
    // 30 * 0.01 = 0.3 on y, while x now keeps its saved 0.25.
    const glm::vec2 up = Scroll::OffsetAt(ProjectMode::moveY, 30, 0.01f, saved);
    EXPECT_FLOAT_EQ(up.x, 0.25f);
    EXPECT_NEAR(up.y, 0.3f, 1e-6f);
}

class VisualsTest : public testing_support::EngineTest {};

TEST_F(VisualsTest, ScrollMovesTheSharedOffsetOfItsBackgroundEachPhysicsStep) {
    engine::SceneObject& background = scene_->CreateObject("Background");
    auto& renderer = background.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->SetTextureOffset(Scroll::kTexture, {0.4f, 0.6f});
    // The material is shared, not copied, so the test can read the moved offset through its own
    // pointer below.
    renderer.SetSharedMaterial(material);
    engine::SceneObject& object = scene_->CreateObject("Scroll");
    object.SetActive(false);
    auto& scroll = object.AddComponent<Scroll>();
    scroll.firstBG = &renderer;
    scroll.firstBGSpeed = 0.5f;
    object.SetActive(true);
    Advance(1);  // 50 physics steps
    EXPECT_NEAR(scroll.timer, 0.5f, 0.02f);
    const glm::vec2 offset = material->GetTextureOffset(Scroll::kTexture);
    // The offset is written before the timer is advanced, so it lags one step behind: with the
    // timer near 0.5 it is about 0.49 * 0.5 = 0.245. The authored x of 0.4 is not added, while y
    // keeps its 0.6.
    EXPECT_NEAR(offset.x, (scroll.timer - Scroll::kTimerStep) * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(offset.y, 0.6f);
}

// The corners and their expected weights q run in the order of the mesh's vertices: bottom left,
// bottom right, top right, top left.
struct QuadCase {
    const char* name;
    glm::vec3 bottomLeft, bottomRight, topRight, topLeft;
    float q[4];
};

TEST_F(VisualsTest, ASkewedQuadWeightsEachCornerByWhereTheDiagonalsCross) {
    const QuadCase cases[] = {
        {"square", {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {2, 2, 2, 2}},
        // Narrower at the top: the diagonals cross two thirds of the way up each.
        {"trapezoid", {-1, -1, 0}, {1, -1, 0}, {0.5f, 1, 0}, {-0.5f, 1, 0}, {3, 3, 1.5f, 1.5f}},
    };
    engine::SceneObject& object = scene_->CreateObject("Quad");
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto& quad = object.AddComponent<SkewQuad>();
    Frame();
    // Built at its start from the authored corners (the default unit square), so that it is drawn.
    ASSERT_TRUE(filter.GetMesh());
    EXPECT_EQ(filter.GetMesh()->vertices.size(), 4u);
    EXPECT_EQ(filter.GetMesh()->uv2[0], glm::vec2(2, 0));
    // A corner's weight is its whole diagonal divided by the part beyond the crossing. In the
    // trapezoid the crossing lies 2/3 of the way up, so a bottom corner gets 1 / (1/3) = 3 and a
    // top one 1 / (2/3) = 1.5. In the square each gets 1 / (1/2) = 2.
    for (const QuadCase& c : cases) {
        quad.BottomLeft = c.bottomLeft;
        quad.BottomRight = c.bottomRight;
        quad.TopRight = c.topRight;
        quad.TopLeft = c.topLeft;
        quad.UpdateMeshAndTexture();
        const engine::Mesh& mesh = *filter.GetMesh();
        EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 0, 3, 2})) << c.name;
        // The texture coordinates before weighting. The mesh stores them multiplied by q, with q
        // itself in uv2.x, so dividing the two gives these back. The trapezoid's top right corner
        // is stored as (1.5, 1.5).
        const glm::vec2 plain[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(mesh.uv2[i].x, c.q[i], 1e-4f) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(mesh.uv2[i].y, 0);
            EXPECT_NEAR(mesh.uv[i].x, plain[i].x * c.q[i], 1e-4f) << c.name;
            EXPECT_NEAR(mesh.uv[i].y, plain[i].y * c.q[i], 1e-4f) << c.name;
            EXPECT_EQ(mesh.normals[i], glm::vec3(0, 0, 1));
        }
    }

    // Bottom-left pushed in past the other diagonal: concave.
    quad.BottomLeft = {0.6f, 0.6f, 0};
    quad.BottomRight = {1, -1, 0};
    quad.TopRight = {1, 1, 0};
    quad.TopLeft = {-1, 1, 0};
    // The other diagonal runs along x + y = 0, and the corner at (0.6, 0.6) lies beyond it with a
    // sum of 1.2. The try block is written out so that the message can be compared too.
    try {
        quad.UpdateMeshAndTexture();
        ADD_FAILURE() << "a concave quad was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SKEW: Shape must be convex and triangle vertices must be clockwise.");
    }
    const engine::Mesh& left = *quad.GetMesh();
    EXPECT_EQ(left.vertices.size(), 4u);
    EXPECT_EQ(left.triangles.size(), 6u);
    EXPECT_EQ(left.normals.size(), 4u);
    EXPECT_TRUE(left.uv.empty()) << "failed before its texture coordinates";

    // The same concave corners are accepted here, since no crossing is needed: a corner's texture
    // coordinate is its own position and its weight is 1.
    quad.mapping = Mapping::CLIP;
    quad.UpdateMeshAndTexture();
    EXPECT_EQ(quad.GetMesh()->uv[0], glm::vec2(0.6f, 0.6f));
    EXPECT_EQ(quad.GetMesh()->uv2[0], glm::vec2(1, 0));
    // Gives the plain corner coordinates without weights, so the top right corner is (1, 1).
    quad.mapping = Mapping::AFFINE;
    quad.UpdateMeshAndTexture();
    EXPECT_EQ(quad.GetMesh()->uv[2], glm::vec2(1, 1));
}

TEST(TransparencyRule, FadesByThePointAboveAndComesBackOnlyWhenBothPointsAreClear) {
    const TransparencyObject rule;
    // A roof from (-2, 0) to (2, 4); the points are 2 and 3 below the character's position.
    const engine::WorldRect roof{{-2, 0}, {2, 4}};
    // The field transparent is the roof's state before the call and expected the state after it.
    // The answer depends on both state and position: at (0, 6.5) the points are at 4.5 and 3.5
    // under a top of 4, so a transparent roof stays so, though the upper point alone would not
    // fade it.
    struct Case {
        glm::vec2 character;
        bool transparent, expected;
    };
    const Case cases[] = {
        {{0, 5}, false, true},     // 3 up on the roof: behind it
        {{0, 1}, false, false},    // in front: the point 2 below lies below the roof
        {{0, 7}, false, false},    // beyond its top
        {{0, 5}, true, true},      // still behind
        {{0, 6.5f}, true, true},   // the upper point has left, the lower one (3.5 up) has not: no flicker
        {{0, 2.5f}, true, true},   // the lower point has left below, the upper one (0.5 up) has not
        {{0, 7.5f}, true, false},  // both clear
        {{5, 3}, true, false},     // beside it
    };
    for (const Case& c : cases)
        EXPECT_EQ(rule.ShouldBeTransparent(roof, c.character, c.transparent), c.expected)
            << c.character.x << ", " << c.character.y << (c.transparent ? " transparent" : " opaque");
}

TEST(OcclusionArea, AnObjectIsOnExactlyWhileItsEdgesOverlapTheWideCameraArea) {
    // A camera at the origin of size 10 on a square screen reaches 10 up and down and 62.5 to the sides.
    const auto at = [](float left, float right, float bottom, float top) {
        Occlusion2D::ObjectSettings setting;
        setting.left = left;
        setting.right = right;
        setting.bottom = bottom;
        setting.top = top;
        return Occlusion2D::Overlaps(setting, {0, 0}, 10, 1);
    };
    EXPECT_TRUE(at(-1, 1, -1, 1));
    // Touching counts as overlapping: an edge exactly at 62.5 keeps the object on, and one at 62.6
    // does not. The checks below repeat this for the left side, the top and the bottom.
    EXPECT_TRUE(at(62.5f, 70, -1, 1));
    EXPECT_FALSE(at(62.6f, 70, -1, 1));
    EXPECT_TRUE(at(-70, -62.5f, -1, 1));
    EXPECT_FALSE(at(-70, -62.6f, -1, 1));
    EXPECT_TRUE(at(-1, 1, 10, 12));
    EXPECT_FALSE(at(-1, 1, 10.1f, 12));
    EXPECT_FALSE(at(-1, 1, -12, -10.1f));
}

TEST_F(VisualsTest, OcclusionMovesAMovingEntryWithItsObjectAndSwitchesItOffFarAway) {
    engine::SceneObject& cameraObject = scene_->CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // By the rule above, a size of 2 on a square screen reaches 2 up and down.
    camera.SetOrthographicSize(2);
    camera.SetScreenSize({100, 100});
    engine::SceneObject& thing = scene_->CreateObject("Thing");
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {0, 0, 64, 64};
    sprite->texture = std::make_shared<engine::Texture>(engine::Image{1, 1, std::vector<std::uint8_t>(4, 255)}, false);
    thing.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    engine::SceneObject& object = scene_->CreateObject("Occlusion");
    object.SetActive(false);
    auto& occlusion = object.AddComponent<Occlusion2D>();
    // With the override off the entry counts as moving, so its edges are measured again as the
    // object moves.
    occlusion.overridingIsStaticAll = false;
    occlusion.objectsSettings[0].object = &thing;
    occlusion.objectsSettings[0].sized = {1, 1};
    object.SetActive(true);
    Advance(0.2);
    EXPECT_TRUE(thing.ActiveSelf());
    // The object stands at 0 and its right edge is at 1, so a sized of 1 reaches one unit to each
    // side, not half a unit.
    EXPECT_FLOAT_EQ(occlusion.objectsSettings[0].right, 1);

    // The bottom edge becomes 40 - 1 = 39, far above the camera's reach of 2, so the object is
    // switched off.
    thing.SetPosition({0, 40});
    Advance(0.2);
    EXPECT_FLOAT_EQ(occlusion.objectsSettings[0].bottom, 39);
    EXPECT_FALSE(thing.ActiveSelf());
    // Hidden, it is still measured, and comes back as the camera reaches it.
    cameraObject.SetPosition({0, 38});
    // From 38 the camera reaches up to 40, past the bottom edge at 39.
    Advance(0.2);
    EXPECT_TRUE(thing.ActiveSelf());
}

TEST(FloatingMotion, BobsByTheAmplitudeAtTheFrequency) {
    FloatingObject floating;
    floating.amplitude = 0.5f;
    floating.frequency = 2;
    EXPECT_NEAR(floating.HeightAt(3, 0), 3, 1e-6f);
    // At frequency 2 a full swing lasts 0.5 s. A quarter of it, 0.125 s, is the peak at 3 + 0.5,
    // and three quarters, 0.375 s, the lowest point at 3 - 0.5.
    EXPECT_NEAR(floating.HeightAt(3, 0.125), 3.5f, 1e-5f);
    EXPECT_NEAR(floating.HeightAt(3, 0.375), 2.5f, 1e-5f);
}

}  // namespace
}  // namespace greyfen
