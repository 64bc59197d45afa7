#include "engine/render/offscreen_picture.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene/scene_object.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

const Rgba kClear{0, 0, 0, 0};

/// No render system and no window: only the scene, its drawables and a camera that frames them.
class OffscreenPictureTest : public EngineTest {
protected:
    OffscreenPictureTest() : root_(scene_->CreateObject("Rig")) {
        auto& cameraObject = scene_->CreateObject("Framing");
        cameraObject.SetActive(false);  // a framing, never a camera of the frame
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(2);  // 4 units tall: 10 pixels a unit in a 40-pixel picture
    }

    engine::SpriteRenderer& Add(const char* name, glm::vec2 at, engine::Image image, int order = 0) {
        auto& object = root_.CreateChild(name);
        object.SetPosition(at);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(MakeSprite(std::move(image)));
        renderer.SetOrderInLayer(order);
        return renderer;
    }

    engine::SceneObject& root_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(OffscreenPictureTest, DrawsWhatTheCameraFramesOnATransparentPictureWithoutAWindow) {
    Add("Red", {0, 0}, Solid(10, 10, kRed));  // 1 x 1 unit in the middle
    engine::OffscreenPicture picture(40, 40);
    picture.Draw(*camera_, root_);
    const engine::Image drawn = picture.Read();
    ASSERT_EQ(drawn.width, 40);
    ASSERT_EQ(drawn.height, 40);
    EXPECT_EQ(PixelAt(drawn, 20, 20), ToRgba(kRed));
    EXPECT_EQ(PixelAt(drawn, 16, 16), ToRgba(kRed));
    EXPECT_EQ(PixelAt(drawn, 14, 20), kClear);
    EXPECT_EQ(PixelAt(drawn, 0, 0), kClear);

    // Moving the camera moves the picture's middle: y is up in the world and down in the picture.
    camera_->Owner().SetPosition({1, 1});
    picture.Draw(*camera_, root_);
    const engine::Image moved = picture.Read();
    EXPECT_EQ(PixelAt(moved, 10, 30), ToRgba(kRed));
    EXPECT_EQ(PixelAt(moved, 20, 20), kClear);
}

TEST_F(OffscreenPictureTest, KeepsTheFramesOrderAndSkipsHiddenParts) {
    Add("Back", {0, 0}, Solid(20, 20, kRed), 1);
    Add("Front", {0, 0}, Solid(10, 10, kBlue), 2);
    auto& hidden = Add("Hidden", {0, 0}, Solid(4, 4, kRed), 3);
    hidden.Owner().SetActive(false);
    auto& disabled = Add("Disabled", {-1.5f, 0}, Solid(4, 4, kBlue), 4);
    disabled.SetEnabled(false);

    engine::OffscreenPicture picture(40, 40);
    picture.Draw(*camera_, root_);
    const engine::Image drawn = picture.Read();
    EXPECT_EQ(PixelAt(drawn, 20, 20), ToRgba(kBlue));  // in front, though hidden one would be above it
    EXPECT_EQ(PixelAt(drawn, 12, 12), ToRgba(kRed));
    EXPECT_EQ(PixelAt(drawn, 5, 20), kClear);

    // Layers come before orders when they are given.
    engine::SortingLayers layers;
    layers.names = {"Default", "Top"};
    root_.Find("Back")->GetComponent<engine::SpriteRenderer>()->SetSortingLayer("Top");
    picture.Draw(*camera_, root_, &layers);
    EXPECT_EQ(PixelAt(picture.Read(), 20, 20), ToRgba(kRed));
}

TEST_F(OffscreenPictureTest, AResizedPictureStartsEmptyAndReadsAtItsNewSize) {
    Add("Red", {0, 0}, Solid(10, 10, kRed));
    engine::OffscreenPicture picture(40, 40);
    picture.Draw(*camera_, root_);
    picture.Resize(20, 20);
    engine::Image empty = picture.Read();
    EXPECT_EQ(empty.width, 20);
    EXPECT_EQ(PixelAt(empty, 10, 10), kClear);
    picture.Draw(*camera_, root_);  // 5 pixels a unit now
    const engine::Image drawn = picture.Read();
    EXPECT_EQ(PixelAt(drawn, 10, 10), ToRgba(kRed));
    EXPECT_EQ(PixelAt(drawn, 6, 10), kClear);
}

}  // namespace
}  // namespace testing_support
