#include "render_fixture.h"

#include <cstdlib>

namespace {

using namespace testing_support;

/// The window path: under the dummy video driver SDL offers no accelerated renderer, so this also takes the
/// fall-back to the processor's.
class WindowTest : public EngineTest {
protected:
    WindowTest() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_F(WindowTest, OpensDrawsAndCapturesLikeTheOffscreenTarget) {
    auto& render = engine_.AddSystem<engine::RenderSystem>(
        engine::RenderOptions{.headless = false, .width = 64, .height = 48, .title = "Test"});
    EXPECT_FALSE(render.Headless());
    auto& camera = scene_->CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(2.4f);
    auto& sprite = scene_->CreateObject("Dot").AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(MakeSprite(Solid(10, 10, kRed)));
    Frame();
    const auto image = render.Capture();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    EXPECT_EQ(PixelAt(image, 32, 24), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 5, 5), kBlack);
}

}  // namespace
