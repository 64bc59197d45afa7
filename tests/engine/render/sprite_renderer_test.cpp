#include "render_fixture.h"

#include "engine/render/sorting_group.h"

namespace {

using namespace testing_support;
using engine::Color;

class SpriteDrawing : public RenderTest {};

TEST_F(SpriteDrawing, LandsWhereItsPivotAndPositionPutIt) {
    // 2 x 1 units at (3, 2), pivot at the bottom-left: pixels 110..130 across, 30..40 down.
    auto& sprite = AddSprite("Box", {3, 2}, Solid(20, 10, kRed));
    sprite.SetSprite(MakeSprite(Solid(20, 10, kRed), 10, {0, 0}));
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 112, 38), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 128, 31), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 108, 35), kBlack);  // left of it
    EXPECT_EQ(PixelAt(image, 120, 42), kBlack);  // below it (y up: lower world y is further down)
    EXPECT_EQ(PixelAt(image, 120, 28), kBlack);  // above it
}

TEST_F(SpriteDrawing, TintMultipliesAndFlipMirrorsAboutThePivot) {
    auto& tinted = AddSprite("Tinted", {-4, 0}, Solid(20, 20, Color::White()));
    tinted.SetColor({1, 0.5f, 0, 1});
    auto& flipped = AddSprite("Flipped", {4, 0}, Solid(20, 20, kRed, kBlue));
    flipped.SetFlipX(true);
    const auto image = Shot();
    const Rgba tint = PixelAt(image, 40, 60);
    EXPECT_EQ(tint[0], 255);
    EXPECT_NEAR(tint[1], 128, 2);
    EXPECT_EQ(tint[2], 0);
    // Unflipped red is on the left; mirrored, blue is.
    EXPECT_EQ(PixelAt(image, 113, 60), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 127, 60), ToRgba(kRed));
}

TEST_F(SpriteDrawing, SortsByLayerThenOrderThenTree) {
    render_.SetSortingLayers({{"Ground", "Default", "Top"}});
    struct Case {
        std::string firstLayer;
        int firstOrder;
        std::string secondLayer;
        int secondOrder;
        bool firstOnTop;
    };
    const Case cases[] = {
        {"Default", 0, "Default", 0, false},                         // tree order: the later one on top
        {"Default", 5, "Default", -5, true},                         // order in layer beats tree order
        {"Default", -2147483647 - 1, "Default", 2147483647, false},  // the whole 32-bit range, no wrap
        {"Top", -100, "Default", 100, true},                         // layer beats order
        {"Ground", 100, "Default", -100, false},
    };
    for (const Case& c : cases) {
        auto& first = AddSprite("First", {0, 0}, Solid(20, 20, kRed));
        first.SetSortingLayer(c.firstLayer);
        first.SetOrderInLayer(c.firstOrder);
        auto& second = AddSprite("Second", {0, 0}, Solid(20, 20, kGreen));
        second.SetSortingLayer(c.secondLayer);
        second.SetOrderInLayer(c.secondOrder);
        EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(c.firstOnTop ? kRed : kGreen))
            << c.firstLayer << " " << c.firstOrder << " / " << c.secondLayer << " " << c.secondOrder;
        first.Owner().Destroy();
        second.Owner().Destroy();
        Frame();
    }
}

TEST_F(SpriteDrawing, ALayerFollowsItsDrawableAndTheListOfLayersAfterItWasDrawn) {
    render_.SetSortingLayers({{"Ground", "Default", "Top"}});
    auto& red = AddSprite("Red", {0, 0}, Solid(20, 20, kRed));
    red.SetSortingLayer("Top");
    auto& group = scene_->CreateObject("Group");
    group.AddComponent<engine::SortingGroup>();
    AddSprite("Green", {0, 0}, Solid(20, 20, kGreen), &group);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));

    red.SetSortingLayer("Ground");  // a new layer for the drawable
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kGreen));
    group.GetComponent<engine::SortingGroup>()->SetSortingLayer("Ground");  // and for the group, after the red
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kGreen));
    render_.SetSortingLayers({{"Default", "Ground"}});  // the same names, in new places
    group.GetComponent<engine::SortingGroup>()->SetSortingLayer("Default");
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kRed));
    render_.SetSortingLayers({{"Ground", "Default"}});
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kGreen));
}

TEST_F(SpriteDrawing, SortingGroupSortsItsSubtreeAsOneUnit) {
    // The group (order 1) holds a red sprite of order -50; a loose green sprite of order 0 goes below the whole
    // group although its own order is higher than the red one's.
    auto& group = scene_->CreateObject("Group");
    group.AddComponent<engine::SortingGroup>().SetSortingOrder(1);
    AddSprite("Inside", {0, 0}, Solid(20, 20, kRed), &group).SetOrderInLayer(-50);
    AddSprite("Loose", {0, 0}, Solid(40, 40, kGreen)).SetOrderInLayer(0);
    auto image = Shot();
    EXPECT_EQ(PixelAt(image, 80, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 65, 60), ToRgba(kGreen));

    group.GetComponent<engine::SortingGroup>()->SetSortingOrder(-1);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), ToRgba(kGreen));
}

TEST_F(SpriteDrawing, WhatLiesOutsideTheViewOrItsLayersIsCulled) {
    AddSprite("Seen", {0, 0}, Solid(10, 10, kRed));
    AddSprite("Far", {30, 0}, Solid(10, 10, kRed));
    AddSprite("Edge", {8.4f, 0}, Solid(10, 10, kRed));  // half a unit wide: reaches into the view
    auto& hidden = AddSprite("OtherLayer", {0, 1}, Solid(10, 10, kGreen));
    hidden.Owner().SetLayer(5);
    camera_->SetCullingLayers({0});
    const auto image = Shot();
    EXPECT_EQ(render_.LastStats().drawn, 2);
    EXPECT_EQ(render_.LastStats().culled, 2);
    EXPECT_EQ(PixelAt(image, 80, 50), kBlack);

    camera_->SetCullingLayers({});
    camera_->SetCullingMargin(30);
    Shot();
    EXPECT_EQ(render_.LastStats().drawn, 4);
}

TEST_F(SpriteDrawing, SkewShearsAroundThePivotAndScrollWrapsInsideTheSprite) {
    // Pivot at the bottom: skew 1 moves the top row one unit right while the bottom row stays.
    auto& skewed = AddSprite("Skewed", {-4, -2}, Solid(10, 20, kRed));
    skewed.SetSprite(MakeSprite(Solid(10, 20, kRed), 10, {0.5f, 0}));
    skewed.SetSkew({0.5f, 0});
    auto& scrolled = AddSprite("Scrolled", {4, 0}, Solid(20, 20, kRed, kBlue));
    scrolled.SetScrollOffset({0.25f, 0});
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 37, 79), ToRgba(kRed));  // bottom row, left part
    EXPECT_EQ(PixelAt(image, 37, 62), kBlack);        // top row has moved right
    EXPECT_EQ(PixelAt(image, 47, 62), ToRgba(kRed));
    // The picture's coordinates run a quarter ahead: red, blue, then red again from the left.
    EXPECT_EQ(PixelAt(image, 111, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 120, 60), ToRgba(kBlue));
    EXPECT_EQ(PixelAt(image, 128, 60), ToRgba(kRed));
}

TEST_F(SpriteDrawing, OutlineSurroundsTheShape) {
    auto& sprite = AddSprite("Outlined", {0, 0}, Solid(10, 10, kRed));
    sprite.SetOutline(kGreen, 2);
    const auto image = Shot();
    EXPECT_EQ(PixelAt(image, 80, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 74, 60), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 80, 53), ToRgba(kGreen));
    EXPECT_EQ(PixelAt(image, 71, 60), kBlack);
}

TEST_F(SpriteDrawing, TurnedSpriteOfASheetDrawsOnlyItsOwnRectangle) {
    // A sheet of two pictures: red on the left, blue on the right; the sprite is the red one alone.
    for (const float degrees : {90.0f, -90.0f, 270.0f, 180.0f, 45.0f})
        for (const glm::vec2 pivot :
             {glm::vec2{0.5f, 0.5f}, glm::vec2{0.2f, 0.3f}, glm::vec2{0, 0}, glm::vec2{0.85f, 1}}) {
            auto sheet = std::make_shared<engine::Texture>(Solid(40, 10, kRed, kBlue), false);
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->texture = sheet;
            sprite->rect = {0, 0, 20, 10};
            sprite->pixelsPerUnit = 10;
            sprite->pivot = pivot;
            auto& turned = AddSprite("Turned", {0.37f, -0.21f}, Solid(1, 1, kRed));
            turned.SetSprite(sprite);
            turned.Owner().SetRotation(degrees);
            const auto image = Shot();
            int red = 0, stray = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const Rgba pixel = PixelAt(image, x, y);
                    if (pixel == ToRgba(kRed))
                        ++red;
                    else if (pixel[2] > 0)
                        ++stray;
                }
            EXPECT_EQ(stray, 0) << degrees << " degrees, pivot " << pivot.x << ", " << pivot.y;
            EXPECT_GT(red, 150) << degrees << " degrees, pivot " << pivot.x << ", " << pivot.y;
            turned.Owner().Destroy();
        }
}

}  // namespace
