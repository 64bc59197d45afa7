/*
 * Runs whole frames through the render system and checks the captured pixels, the draw counts and
 * the logged errors. The tests cover overlays, skipped frames, clips and targets, failing
 * drawables, textures leaving the device, and drawables that move or vanish between frames.
 * Several take two or more shots in one test, because what they check is state carried from one
 * frame to the next. Pixel positions follow from the fixture's 10 pixels a unit with the world's
 * origin at (80, 60).
 */
#include "engine/render/sorting_group.h"
#include "render_fixture.h"

#include <stdexcept>

namespace {

using namespace testing_support;
using engine::Color;

class RenderSystemTest : public RenderTest {};

/// A drawable whose drawing fails.
class Broken final : public engine::Drawable {
public:
    // Having no bounds does not keep a drawable from being drawn: Draw is still called, and its
    // failure is what the test below finds in the log.
    std::optional<engine::WorldRect> WorldBounds() const override { return std::nullopt; }
    void Draw(const engine::WorldView&, const engine::DrawStyle&) const override {
        throw std::runtime_error("no paint");
    }
};

TEST_F(RenderSystemTest, OverlaysDrawOverTheWorldInTheirOrder) {
    AddSprite("Dot", {0, 0}, Solid(40, 40, kRed));
    // Overlay rectangles are in screen pixels. The dot covers 60 to 100 across, green 70 to 90 and
    // blue 70 to 75, so x 72, 85 and 95 each show a different top layer. Blue is added first but
    // has the higher order, so it must end up over green.
    render_.AddOverlay(2, [](engine::Renderer& renderer) { renderer.FillRect({70, 50, 5, 20}, kBlue); });
    const int green = render_.AddOverlay(1, [](engine::Renderer& renderer) {
        renderer.FillRect({70, 50, 20, 20}, kGreen);
    });
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 72, 60), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 85, 60), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 95, 60), ToRgba(kRed));

    // The number returned by AddOverlay is what takes that overlay away again; the dot then shows
    // through at 85.
    render_.RemoveOverlay(green);
    EXPECT_EQ(PixelAt(Shot(), 85, 60), ToRgba(kRed));
}

TEST_F(RenderSystemTest, AnUndrawnFrameKeepsTheLastPictureAndTheNextDrawnOneCatchesUp) {
    engine::SpriteRenderer& dot = AddSprite("Dot", {0, 0}, Solid(20, 20, kRed));
    int overlays = 0;
    render_.AddOverlay(0, [&](engine::Renderer&) { ++overlays; });
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));

    dot.Owner().SetPosition({5, 0});  // 50 pixels to the right
    render_.SetDrawing(false);
    const auto kept = Shot();
    EXPECT_EQ(PixelAt(kept, 80, 60), ToRgba(kRed)) << "an undrawn frame paints nothing over the last picture";
    EXPECT_EQ(PixelAt(kept, 130, 60), kBlack);
    // Overlays are left out of an undrawn frame as well.
    EXPECT_EQ(overlays, 1);

    render_.SetDrawing(true);
    const auto caught = Shot();
    EXPECT_EQ(PixelAt(caught, 80, 60), kBlack);
    EXPECT_EQ(PixelAt(caught, 130, 60), ToRgba(kRed));
    EXPECT_EQ(overlays, 2);
}

TEST_F(RenderSystemTest, AfterTheScenesChangeTheDeviceLetsGoOfLargePicturesThatNoFrameDrew) {
    // Pictures of 512 x 512 (a megabyte each on the device), made by a source that counts its calls, 4 units wide.
    int made = 0;
    // The texture gets a function that makes its pixels on demand, so the count rises each time
    // the picture has to be made again. The counter is captured by reference and must outlive the
    // textures.
    const auto large = [&made](Color color) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, 512, 512};
        sprite->pixelsPerUnit = 128;
        sprite->texture = std::make_shared<engine::Texture>(
            512, 512,
            [&made, color](std::string&) -> std::optional<engine::Image> {
                ++made;
                return Solid(512, 512, color);
            },
            false);
        return sprite;
    };
    // The 2 x 2 picture is just a placeholder that the next line replaces.
    engine::SpriteRenderer& shown = AddSprite("Shown", {-4, 0}, Solid(2, 2, kRed));
    shown.SetSprite(large(kRed));
    engine::SpriteRenderer& hidden = AddSprite("Hidden", {4, 0}, Solid(2, 2, kRed));
    hidden.SetSprite(large(kBlue));
    engine::SpriteRenderer& small = AddSprite("Small", {0, 4}, Solid(20, 20, kGreen));
    Frame();
    // One call for each of the two large pictures; the small one has its pixels from the start.
    EXPECT_EQ(made, 2);
    hidden.Owner().SetActive(false);
    small.Owner().SetActive(false);
    const auto onDevice = [](const engine::SpriteRenderer& sprite) { return sprite.GetSprite()->texture->Device(); };
    // Time alone does not free a picture that is no longer drawn.
    Advance(2.5);
    EXPECT_NE(onDevice(hidden), nullptr) << "kept while the scenes stay the same";

    // A new scene is the change that lets the device drop large pictures that go undrawn during
    // the time that follows.
    engine_.Scenes().CreateScene("Other");
    Advance(2.5);
    EXPECT_NE(onDevice(shown), nullptr);
    EXPECT_EQ(onDevice(hidden), nullptr);
    EXPECT_NE(onDevice(small), nullptr) << "a small picture stays";
    hidden.Owner().SetActive(true);
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 120, 60), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 40, 60), ToRgba(kRed));
    // Showing the hidden sprite again made its picture a third time, while the one that stayed in
    // view was not made again.
    EXPECT_EQ(made, 3);
}

// The overlay draws through nested clips, then into a texture, then on the screen again, and the
// pixels checked afterwards tell these steps apart. Each push has its pop, in reverse order.
TEST_F(RenderSystemTest, ClipsNestAndTargetsRestore) {
    render_.AddOverlay(0, [](engine::Renderer& renderer) {
        renderer.PushClip({0, 0, 100, 100});
        renderer.PushClip({50, 50, 100, 100});  // within the first: 50..100
        renderer.FillRect({0, 0, 160, 120}, kGreen);
        renderer.PopClip();
        renderer.PopClip();
        auto target = engine::Texture::CreateTarget(4, 4);
        renderer.PushTarget(*target);
        renderer.FillRect({0, 0, 160, 120}, kBlue);  // into the texture only
        renderer.PopTarget();
        // Lies outside both 50..100 and the texture, so it shows only if the clips and the target
        // have really been undone.
        renderer.FillRect({0, 0, 10, 10}, kRed);
    });
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 60, 60), ToRgba(kGreen));
    // x 105 is inside the second clip but outside the first, and (40, 40) is the other way round:
    // nesting must intersect the two.
    EXPECT_EQ(PixelAt(image, 105, 60), kBlack);
    EXPECT_EQ(PixelAt(image, 40, 40), kBlack);
    EXPECT_EQ(PixelAt(image, 5, 5), ToRgba(kRed));
    // Would be blue if the fill meant for the texture had reached the screen.
    EXPECT_EQ(PixelAt(image, 20, 20), kBlack);
}

/// A drawable whose bounds cannot be worked out.
class Unbounded final : public engine::Drawable {
public:
    std::optional<engine::WorldRect> WorldBounds() const override { throw std::runtime_error("no bounds"); }
    void Draw(const engine::WorldView&, const engine::DrawStyle&) const override { ++draws; }
    // Mutable because Draw is const and still has to count its calls.
    mutable int draws = 0;
};

// The bounds are asked for before anything is drawn, so the error of "Unbounded" comes first in
// the log, although "Broken" was created earlier.
TEST_F(RenderSystemTest, AFailingDrawableIsLoggedAndTheRestStillDraws) {
    scene_->CreateObject("Broken").AddComponent<Broken>();
    const auto& unbounded = scene_->CreateObject("Unbounded").AddComponent<Unbounded>();
    AddSprite("Dot", {0, 0}, Solid(10, 10, kRed));
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));
    // A drawable whose bounds failed is left out of the frame.
    EXPECT_EQ(unbounded.draws, 0);
    // Takes both errors out of the log, one for each failing object.
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Unbounded"), std::string::npos);
    EXPECT_NE(errors[0].find("no bounds"), std::string::npos);
    EXPECT_NE(errors[1].find("Broken"), std::string::npos);
    EXPECT_NE(errors[1].find("no paint"), std::string::npos);
}

TEST_F(RenderSystemTest, WithRasterisingOffNoPixelIsWrittenButPicturesStillReachTheDevice) {
    render_.SetRasterising(false);
    auto& dot = AddSprite("Dot", {0, 0}, Solid(10, 10, kRed));
    const auto image = Shot();
    // The sprite still counts as drawn: the frame goes through its steps, and just the writing of
    // pixels is left out.
    EXPECT_EQ(render_.LastStats().drawn, 1);
    EXPECT_NE(PixelAt(image, 80, 60), ToRgba(kRed));
    EXPECT_NE(dot.GetSprite()->texture->Device(), nullptr);
    render_.SetRasterising(true);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));
}

TEST_F(RenderSystemTest, WithoutACameraTheFrameIsBlackAndCaptureHasItsSize) {
    // The fixture's camera is the only one, so switching it off leaves the frame with none.
    camera_->SetEnabled(false);
    AddSprite("Dot", {0, 0}, Solid(10, 10, kRed));
    const auto image = Shot();
    EXPECT_EQ(image.width, 160);
    EXPECT_EQ(image.height, 120);
    EXPECT_EQ(PixelAt(image, 80, 60), kBlack);
    EXPECT_TRUE(render_.Headless());
}

TEST_F(RenderSystemTest, DrawablesAreFoundAsTheyComeMoveAndGoUnderObjectsThatDrawNothing) {
    auto& holder = scene_->CreateObject("Holder");
    auto& plain = holder.CreateChild("Plain");
    auto& elsewhere = scene_->CreateObject("Elsewhere");
    // A frame is run while the holders are still empty, so that the sprite added next has to be
    // noticed after the system has already seen them without one.
    EXPECT_EQ(PixelAt(Shot(), 80, 60), kBlack);

    // Added deep under objects that held nothing to draw.
    auto& dot = AddSprite("Dot", {0, 0}, Solid(10, 10, kRed), &plain);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));
    EXPECT_EQ(render_.LastStats().drawn, 1);

    // Moved under another such object, then hidden and shown, then gone.
    dot.Owner().SetParent(&elsewhere);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));
    // The mark for something drawn beneath an object must leave the old parent when the child
    // moves. The new parent loses it in turn once the sprite is destroyed.
    EXPECT_FALSE(holder.Holds(engine::Component::kDrawnKind));
    elsewhere.SetActive(false);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), kBlack);
    elsewhere.SetActive(true);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));
    dot.Owner().Destroy();
    EXPECT_EQ(PixelAt(Shot(), 80, 60), kBlack);
    EXPECT_FALSE(elsewhere.Holds(engine::Component::kDrawnKind));
    // The count belongs to the last frame, so it falls back to 0 with nothing left to draw.
    EXPECT_EQ(render_.LastStats().drawn, 0);
}

// Frames with two, one, none and again one active group follow each other, so anything kept from
// an earlier frame would show as a wrong count or a stale pixel.
TEST_F(RenderSystemTest, SortingGroupsOfAnEarlierFrameLeaveNothingInTheNext) {
    auto& first = scene_->CreateObject("First");
    first.AddComponent<engine::SortingGroup>();
    AddSprite("Red", {-4, 0}, Solid(10, 10, kRed), &first);
    auto& second = scene_->CreateObject("Second");
    second.AddComponent<engine::SortingGroup>();
    AddSprite("Green", {4, 0}, Solid(10, 10, kGreen), &second);
    // The second group holds two sprites and the first one, so the counts 3, 2, 0 and 1 tell which
    // groups were drawn.
    AddSprite("Blue", {4, 3}, Solid(10, 10, kBlue), &second);
    auto image = Shot();
    EXPECT_EQ(render_.LastStats().drawn, 3);
    EXPECT_EQ(PixelAt(image, 40, 60), ToRgba(kRed));

    // The second group now takes the place of the first among the frame's groups.
    first.SetActive(false);
    image = Shot();
    EXPECT_EQ(render_.LastStats().drawn, 2);
    EXPECT_EQ(PixelAt(image, 40, 60), kBlack);
    EXPECT_EQ(PixelAt(image, 120, 60), ToRgba(kGreen));
    second.SetActive(false);
    image = Shot();
    EXPECT_EQ(render_.LastStats().drawn, 0);
    EXPECT_EQ(PixelAt(image, 120, 60), kBlack);
    first.SetActive(true);
    EXPECT_EQ(PixelAt(Shot(), 40, 60), ToRgba(kRed));
    EXPECT_EQ(render_.LastStats().drawn, 1);
}

}  // namespace
