#include "render_fixture.h"

#include <glm/geometric.hpp>

namespace {

using namespace testing_support;
using engine::Color;

class CameraTest : public RenderTest {};

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
    camera_->Owner().SetPosition({10, 5});
    Frame();
    EXPECT_EQ(camera_->WorldToScreen({10, 5}), glm::vec2(80, 60));
    EXPECT_EQ(camera_->WorldToScreen({12, 6}), glm::vec2(100, 50));  // right and up: right and higher
    const glm::vec2 back = camera_->ScreenToWorld({13, 117});
    EXPECT_NEAR(glm::distance(camera_->WorldToScreen(back), glm::vec2(13, 117)), 0, 1e-4f);
    const auto view = camera_->ViewRect();
    EXPECT_EQ(view.min, glm::vec2(2, -1));
    EXPECT_EQ(view.max, glm::vec2(18, 11));
}

TEST_F(CameraTest, FollowsSnappingOrSmoothly) {
    auto& target = scene_->CreateObject("Target");
    target.SetPosition({4, 3});
    camera_->Follow(&target);
    Frame();
    EXPECT_EQ(camera_->Owner().Position(), glm::vec2(4, 3));

    camera_->Follow(&target, 0.5f);
    target.SetPosition({14, 3});
    Frame();
    const float first = camera_->Owner().Position().x;
    EXPECT_GT(first, 4.0f);
    EXPECT_LT(first, 5.0f);
    Advance(5);
    EXPECT_NEAR(camera_->Owner().Position().x, 14, 0.01f);

    target.Destroy();  // a target that is gone leaves the camera where it is
    Advance(0.5);
    EXPECT_NEAR(camera_->Owner().Position().x, 14, 0.01f);
}

TEST_F(CameraTest, ConfinerKeepsTheViewInside) {
    // The view is 16 x 12 units.
    struct Case {
        std::vector<glm::vec2> confiner;
        glm::vec2 wanted;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{{0, 0}, {40, 30}}, {1, 1}, {8, 6}},                        // a rectangle, pushed from the corner
        {{{0, 0}, {40, 30}}, {20, 15}, {20, 15}},                    // well inside: untouched
        {{{0, 0}, {10, 30}}, {-50, 15}, {5, 15}},                    // narrower than the view: centred across
        {{{0, 0}, {40, 0}, {40, 30}, {0, 30}}, {39, 29}, {32, 24}},  // the same as a polygon
        // An L: the lower arm is 40 wide and 14 high, the upright 20 wide and 40 high.
        {{{0, 0}, {40, 0}, {40, 14}, {20, 14}, {20, 40}, {0, 40}}, {38, 30}, {12, 30}},
    };
    auto& target = scene_->CreateObject("Target");
    camera_->Follow(&target);
    for (const Case& c : cases) {
        camera_->SetConfiner(c.confiner);
        target.SetPosition(c.wanted);
        Frame();
        EXPECT_NEAR(camera_->Owner().Position().x, c.expected.x, 0.01f) << c.wanted.x << ", " << c.wanted.y;
        EXPECT_NEAR(camera_->Owner().Position().y, c.expected.y, 0.01f) << c.wanted.x << ", " << c.wanted.y;
    }
}

TEST_F(CameraTest, ShakeMovesTheViewWithinItsStrengthAndDiesAway) {
    AddSprite("Dot", {0, 0}, Solid(10, 10, kRed));
    camera_->Shake(0.5f);
    Frame();
    const glm::vec2 offset = camera_->ShakeOffset();
    EXPECT_GT(glm::length(offset), 0.0f);
    EXPECT_LE(glm::length(offset), 0.5f + 1e-5f);
    EXPECT_EQ(camera_->Owner().Position(), glm::vec2(0, 0));  // the object stays; only the view moves
    EXPECT_EQ(camera_->ViewCenter(), offset);
    Advance(3);
    EXPECT_EQ(camera_->ShakeStrength(), 0);
    EXPECT_EQ(camera_->ShakeOffset(), glm::vec2(0, 0));
}

TEST_F(CameraTest, DrawsIntoATextureThatASpriteThenShows) {
    // A second camera, far away, sees a green square and draws it into a texture of 20 x 20 pixels; a sprite
    // in the main view shows that texture.
    AddSprite("Far", {100, 0}, Solid(10, 10, kGreen));
    auto target = engine::Texture::CreateTarget(20, 20, false);
    auto& pictureCamera = scene_->CreateObject("PictureCamera").AddComponent<engine::Camera>();
    pictureCamera.Owner().SetPosition({100, 0});
    pictureCamera.SetOrthographicSize(1);
    pictureCamera.SetBackgroundColor(kBlue);
    pictureCamera.SetTargetTexture(target);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = target;
    sprite->rect = {0, 0, 20, 20};
    sprite->pixelsPerUnit = 10;
    auto& shown = scene_->CreateObject("Shown").AddComponent<engine::SpriteRenderer>();
    shown.SetSprite(sprite);

    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 80, 60), ToRgba(kGreen));  // the square fills the middle half of the texture
    EXPECT_EQ(PixelAt(image, 72, 60), ToRgba(kBlue));   // its background around it
    EXPECT_EQ(PixelAt(image, 68, 60), kBlack);          // the main camera's own background

    render_.GetRenderer().PushTarget(*target);
    const auto picture = render_.GetRenderer().ReadPixels();
    render_.GetRenderer().PopTarget();
    EXPECT_EQ(PixelAt(picture, 10, 10), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(picture, 1, 1), ToRgba(kBlue));
}

TEST_F(CameraTest, HigherPriorityDrawsOverAndResizeChangesTheView) {
    AddSprite("Dot", {0, 0}, Solid(10, 10, kRed));
    auto& top = scene_->CreateObject("Top").AddComponent<engine::Camera>();
    top.SetPriority(1);
    top.SetOrthographicSize(6);
    top.SetBackgroundColor(kBlue);
    top.Owner().SetPosition({50, 0});
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kBlue));
    top.SetClears(false);  // a camera that does not clear draws over what is there
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));

    render_.Resize(320, 120);
    const auto image = Shot();
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(PixelAt(image, 160, 60), ToRgba(kRed));  // still in the middle, the same size
    EXPECT_EQ(PixelAt(image, 152, 60), kBlack);
    EXPECT_EQ(camera_->ViewRect().max.x, 16);
}

TEST_F(CameraTest, TheMainCameraFollowsShowingHidingPrioritiesAndTheTreesOrder) {
    using engine::Camera;
    EXPECT_EQ(Camera::Main(), camera_);
    auto& second = scene_->CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &second);  // of equal priorities the last in the tree
    second.Owner().SetSiblingIndex(0);
    EXPECT_EQ(Camera::Main(), camera_);
    camera_->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    camera_->Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(), camera_);
    second.SetPriority(5);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera_);
    second.SetEnabled(true);
    second.SetTargetTexture(engine::Texture::CreateTarget(8, 8, false));  // draws into a picture, not the screen
    EXPECT_EQ(Camera::Main(), camera_);
    camera_->Owner().Destroy();
    Frame();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ACameraShownAgainIsMovedAgain) {
    auto& target = scene_->CreateObject("Target");
    camera_->Follow(&target);
    camera_->Owner().SetActive(false);
    Frame();
    camera_->Owner().SetActive(true);
    target.SetPosition({4, 3});
    Frame();
    EXPECT_EQ(camera_->Owner().Position(), glm::vec2(4, 3));
}

}  // namespace
