#include "engine/render/texture.h"

#include "engine/render/display.h"
#include "engine/render/made_ahead.h"
#include "engine/render/tile_layer_data.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/ui/ui_image.h"
#include "render_fixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using testing_support::PixelAt;
using testing_support::Rgba;
using testing_support::Solid;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

/// A source of a fixed picture that counts how often it was asked.
struct CountingSource {
    engine::Image image;
    std::shared_ptr<int> calls = std::make_shared<int>(0);

    engine::Texture::PixelSource Source() const {
        return [image = image, calls = calls](std::string&) -> std::optional<engine::Image> {
            ++*calls;
            return image;
        };
    }
};

class LazyTexture : public testing_support::RenderTest {};

TEST_F(LazyTexture, PixelsAreMadeOnFirstUseAndOnlyAgainOnceLetGo) {
    const CountingSource source{Solid(4, 2, kRed)};
    const engine::Texture texture(4, 2, source.Source());
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_FALSE(texture.HoldsPixels());
    EXPECT_EQ(*source.calls, 0);

    EXPECT_EQ(texture.Pixels().pixels, source.image.pixels);
    EXPECT_EQ(texture.Pixels().pixels, source.image.pixels);
    EXPECT_EQ(*source.calls, 1);

    texture.ReleasePixels();
    EXPECT_FALSE(texture.HoldsPixels());
    EXPECT_EQ(texture.Pixels().pixels, source.image.pixels);
    EXPECT_EQ(*source.calls, 2);

    // Pixels of its own cannot be made again, so they stay.
    const engine::Texture owned(Solid(2, 2, kBlue));
    owned.ReleasePixels();
    EXPECT_TRUE(owned.HoldsPixels());
}

TEST_F(LazyTexture, DrawnPictureIsDecodedOnceAndKeptOnlyByTheDevice) {
    const CountingSource source{Solid(20, 20, kGreen)};
    auto texture = std::make_shared<engine::Texture>(20, 20, source.Source(), false);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {0, 0, 20, 20};
    sprite->texture = texture;
    sprite->pixelsPerUnit = 10;
    scene_->CreateObject("Square").AddComponent<engine::SpriteRenderer>().SetSprite(sprite);

    EXPECT_EQ(PixelAt(Shot(), 80, 60), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(*source.calls, 1);
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(PixelAt(Shot(), 80, 60), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(*source.calls, 1);  // the device's copy is drawn

    // Read back after drawing (a save's icon, a hit test): made again.
    EXPECT_EQ(PixelAt(texture->Pixels(), 3, 3), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(*source.calls, 2);
}

TEST_F(LazyTexture, PictureDrawnByTwoRenderersInTurnIsNotDecodedAtEveryTurn) {
    const CountingSource source{Solid(8, 8, kBlue)};
    const engine::Texture texture(8, 8, source.Source(), false);
    auto frame = engine::Display::Open({.headless = true, .width = 8, .height = 8});
    auto offscreen = engine::Display::Open({.headless = true, .width = 8, .height = 8});
    for (int turn = 0; turn < 3; ++turn)
        for (engine::Display* display : {frame.get(), offscreen.get()}) {
            display->BeginFrame();
            display->GetRenderer().DrawImage(texture, {0, 0, 8, 8}, {0, 0, 8, 8});
            display->EndFrame();
            EXPECT_EQ(PixelAt(display->Capture(), 4, 4), (Rgba{0, 0, 255, 255})) << turn;
        }
    // Let go after the first renderer's copy, made again for the second's; kept from then on.
    EXPECT_EQ(*source.calls, 2);
    EXPECT_TRUE(texture.HoldsPixels());
}

TEST_F(LazyTexture, SilhouetteComesFromTheSourceWithoutHoldingThePicture) {
    engine::Image picture = Solid(2, 1, kRed);
    picture.pixels[3] = 100;  // the left pixel half transparent
    const CountingSource source{picture};
    const engine::Texture texture(2, 1, source.Source());
    const engine::Texture* white = texture.Silhouette();
    ASSERT_TRUE(white);
    EXPECT_EQ(*source.calls, 0);
    EXPECT_EQ(PixelAt(white->Pixels(), 0, 0), (Rgba{255, 255, 255, 100}));
    EXPECT_EQ(PixelAt(white->Pixels(), 1, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_FALSE(texture.HoldsPixels());
}

TEST_F(LazyTexture, PixelsThatCannotBeMadeAreToldOnceAndDrawTransparent) {
    struct Case {
        const char* name;
        std::optional<engine::Image> made;
    };
    const Case cases[] = {{"fails", std::nullopt}, {"another size", Solid(3, 3, kRed)}};
    for (const Case& test : cases) {
        int calls = 0;
        const engine::Texture texture(2, 2, [&](std::string& error) {
            ++calls;
            error = "damaged";
            return test.made;
        });
        EXPECT_EQ(texture.Pixels().pixels, std::vector<std::uint8_t>(16, 0)) << test.name;
        texture.ReleasePixels();
        EXPECT_EQ(texture.Pixels().pixels.size(), 16u) << test.name;
        EXPECT_EQ(calls, 1) << test.name;
        EXPECT_EQ(TakeErrors().size(), 1u) << test.name;
    }
}

TEST_F(LazyTexture, PictureMadeAheadIsMadeOnceOnAWorkerAndHandedToItsFirstUse) {
    const engine::Image image = Solid(4, 2, kRed);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> calls = 0;
    std::atomic<bool> onWorker = false;
    const engine::Texture texture(4, 2, [&](std::string&) -> std::optional<engine::Image> {
        ++calls;
        onWorker = std::this_thread::get_id() != mainThread;
        return image;
    });
    texture.MakeAhead();
    texture.MakeAhead();
    EXPECT_EQ(texture.Pixels().pixels, image.pixels);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onWorker);
    texture.ReleasePixels();
    EXPECT_EQ(texture.Pixels().pixels, image.pixels);
    EXPECT_EQ(calls, 2);

    // A picture made ahead that cannot be made is told once, at its first use, like any other.
    const engine::Texture broken(2, 2,
                                 engine::Texture::PixelSource([](std::string& error) -> std::optional<engine::Image> {
                                     error = "damaged";
                                     return std::nullopt;
                                 }));
    broken.MakeAhead();
    EXPECT_EQ(broken.Pixels().pixels, std::vector<std::uint8_t>(16, 0));
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos);
}

/// A picture of size x size whose source notes how often it ran and whether the last run was on a worker.
struct WatchedPicture {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> onWorker = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<const engine::Texture> texture;

    explicit WatchedPicture(int size) {
        texture = std::make_shared<const engine::Texture>(
            size, size,
            [size, calls = calls, onWorker = onWorker,
             main = std::this_thread::get_id()](std::string&) -> std::optional<engine::Image> {
                ++*calls;
                *onWorker = std::this_thread::get_id() != main;
                return Solid(size, size, kRed);
            });
    }
    std::shared_ptr<const engine::Sprite> Sprite() const {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, texture->Width(), texture->Height()};
        return sprite;
    }
};

/// A tile layer of one cell, at the object, whose tile is the picture's top-left corner.
void ShowAsTile(engine::SceneObject& object, const WatchedPicture& picture) {
    auto data = std::make_shared<engine::TileLayerData>();
    data->width = data->height = 1;
    data->tilesets.push_back({.texture = picture.texture, .columns = 1, .tileCount = 1});
    data->gids = {1};
    object.AddComponent<engine::TileLayerRenderer>().SetData(data);
}

TEST_F(LazyTexture, PixelsMadeAheadThatNothingTakesGoAtTheSecondSweepAndAreMadeAgainWhenDrawn) {
    const WatchedPicture taken(16), left(16);
    taken.texture->MakeAhead();
    left.texture->MakeAhead();
    // Both waited for one sweep: kept, and the first use still takes what was made ahead.
    engine::ForgetUnclaimedPixels();
    EXPECT_EQ(taken.texture->Pixels().width, 16);
    EXPECT_EQ(*taken.calls, 1);

    // At a later sweep the pixels that nothing took go (once the worker is done with them).
    std::size_t forgotten = 0;
    for (int tries = 0; tries < 2000 && forgotten == 0; ++tries) {
        forgotten = engine::ForgetUnclaimedPixels();
        if (forgotten == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(forgotten, 1u);
    EXPECT_FALSE(left.texture->HoldsPixels());
    EXPECT_EQ(*left.calls, 1);

    // Drawn after that, the picture is made again from its source and shows as it is.
    auto sprite = std::make_shared<engine::Sprite>(*left.Sprite());
    sprite->pixelsPerUnit = 1.6f;
    scene_->CreateObject("Left").AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
    EXPECT_EQ(PixelAt(Shot(), 80, 60), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(*left.calls, 2);
    EXPECT_EQ(engine::ForgetUnclaimedPixels(), 0u);
}

TEST_F(LazyTexture, ALargePictureComingIntoViewIsMadeAheadOnAWorker) {
    // Each way of showing a picture on an object.
    const std::vector<std::pair<const char*, std::function<void(engine::SceneObject&, const WatchedPicture&)>>> ways{
        {"interface image",
         [](engine::SceneObject& object, const WatchedPicture& picture) {
             object.AddComponent<engine::UiImage>().SetSprite(picture.Sprite());
         }},
        {"tile layer", ShowAsTile}};
    for (const auto& [way, show] : ways) {
        // Shown at once: made on a worker and handed to the first use.
        const WatchedPicture shown(256);
        show(scene_->CreateObject(std::string(way) + " shown"), shown);
        EXPECT_EQ(shown.texture->Pixels().width, 256) << way;
        EXPECT_TRUE(*shown.onWorker) << way;
        EXPECT_EQ(*shown.calls, 1) << way;

        // Hidden: nothing is made until the object comes into view.
        const WatchedPicture hidden(256);
        auto& object = scene_->CreateObject(std::string(way) + " hidden");
        object.SetActive(false);
        show(object, hidden);
        hidden.texture->Pixels();
        EXPECT_FALSE(*hidden.onWorker) << way;
        hidden.texture->ReleasePixels();
        object.SetActive(true);
        hidden.texture->Pixels();
        EXPECT_TRUE(*hidden.onWorker) << way;
        EXPECT_EQ(*hidden.calls, 2) << way;

        // A small picture is made on its first use, by the thread that uses it.
        const WatchedPicture small(255);
        show(scene_->CreateObject(std::string(way) + " small"), small);
        small.texture->Pixels();
        EXPECT_FALSE(*small.onWorker) << way;
    }
}

TEST_F(LazyTexture, APictureOnTheDeviceIsNotMadeAgainWhenShownAgain) {
    const WatchedPicture picture(256);
    auto& object = scene_->CreateObject("Shown");
    ShowAsTile(object, picture);
    Frame();  // drawn: the device holds its copy, the pixels in memory are let go
    ASSERT_EQ(*picture.calls, 1);
    ASSERT_FALSE(picture.texture->HoldsPixels());
    object.SetActive(false);
    object.SetActive(true);
    Frame();
    EXPECT_EQ(*picture.calls, 1);
}

TEST_F(LazyTexture, TheSpritesInViewAreMadeSideBySideOnWorkersAndThoseOutOfViewNot) {
    const WatchedPicture left(256), right(256), away(256);
    for (const auto& [name, picture, at] :
         {std::tuple{"Left", &left, glm::vec2(-4, 0)}, std::tuple{"Right", &right, glm::vec2(4, 0)},
          std::tuple{"Away", &away, glm::vec2(100, 0)}}) {
        auto& object = scene_->CreateObject(name);
        object.SetPosition(at);
        object.AddComponent<engine::SpriteRenderer>().SetSprite(picture->Sprite());
    }
    Frame();
    EXPECT_EQ(*left.calls, 1);
    EXPECT_TRUE(*left.onWorker);
    EXPECT_EQ(*right.calls, 1);
    EXPECT_TRUE(*right.onWorker);
    EXPECT_EQ(*away.calls, 0);
}

/// A picture whose every pixel differs from its neighbours, so that another sampling shows.
engine::Image Patterned(int width, int height, int seed) {
    engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13 + seed) & 255);
            p[3] = static_cast<std::uint8_t>(128 + ((x + y + seed) & 127));
        }
    return image;
}

/// The same with every pixel of full alpha.
engine::Image Opaque(engine::Image image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

/// The pixels in the device's layout.
std::vector<Uint32> DeviceWords(const engine::Image& picture) {
    std::vector<Uint32> argb;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
        argb.push_back(Uint32{picture.pixels[i + 3]} << 24 | Uint32{picture.pixels[i]} << 16 |
                       Uint32{picture.pixels[i + 1]} << 8 | picture.pixels[i + 2]);
    return argb;
}

/// An upright rectangle of one colour drawn by the device's own triangles, uv the part of the texture on it.
void DrawUpright(SDL_Renderer* renderer, SDL_Texture* texture, engine::RectF where, SDL_Color color, engine::RectF uv) {
    const SDL_Vertex corners[] = {{{where.x, where.y}, color, {uv.x, uv.y}},
                                  {{where.x + where.w, where.y}, color, {uv.x + uv.w, uv.y}},
                                  {{where.x + where.w, where.y + where.h}, color, {uv.x + uv.w, uv.y + uv.h}},
                                  {{where.x, where.y + where.h}, color, {uv.x, uv.y + uv.h}}};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, quad, 6);
}

/// What the renderer drew, read back; the renderer and its surface go.
engine::Image ReadBack(SDL_Renderer* renderer, SDL_Surface* surface, glm::ivec2 size) {
    engine::Image drawn{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, drawn.pixels.data(), size.x * 4);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return drawn;
}

/// What the processor's renderer draws when it stretches the part of a picture at every draw: the screen
/// cleared to a colour, then the part drawn as an upright rectangle of one tint.
engine::Image StretchedEachTime(const engine::Image& picture, engine::RectF part, engine::RectF where,
                                engine::Color tint, glm::ivec2 screen, engine::Color clear,
                                SDL_BlendMode mode = SDL_BLENDMODE_BLEND, bool smooth = true) {
    const auto byte = [](float value) { return static_cast<Uint8>(std::lround(value * 255.0f)); };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, screen.x, screen.y, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             picture.width, picture.height);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_UpdateTexture(texture, nullptr, DeviceWords(picture).data(), picture.width * 4);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a));
    const SDL_Rect all{0, 0, screen.x, screen.y};
    SDL_RenderFillRect(renderer, &all);
    const SDL_Color color{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    DrawUpright(renderer, texture, where, color, {part.x / w, part.y / h, part.w / w, part.h / h});
    return ReadBack(renderer, target, screen);
}

/// A frame of the display cleared to a colour with the part of the picture drawn over the rectangle alone.
engine::Image DrawnAlone(engine::Display& display, const engine::Texture& picture, engine::RectF part,
                         engine::RectF where, engine::Color tint, engine::Color clear) {
    display.BeginFrame();
    display.GetRenderer().Clear(clear);
    display.GetRenderer().DrawImage(picture, part, where, tint);
    display.EndFrame();
    return display.Capture();
}

TEST(ScaledPicture, APictureStretchedOnceDrawsThePixelsOfOneStretchedAtEveryDrawAndFollowsItsChanges) {
    const glm::ivec2 screen{320, 200};
    const engine::Color clear{0.08f, 0.09f, 0.1f, 1};
    auto display = engine::Display::Open({.headless = true, .width = screen.x, .height = screen.y});
    engine::Texture picture(Patterned(640, 400, 0), true);
    const auto draw = [&](engine::RectF part, engine::RectF where, engine::Color tint) {
        return DrawnAlone(*display, picture, part, where, tint, clear);
    };
    // The whole picture past the screen's edges, within it, over it exactly; a part, as a sliced frame draws.
    const engine::RectF whole{0, 0, 640, 400};
    const std::tuple<engine::RectF, engine::RectF> draws[] = {{whole, {-53.33f, -30, 426.67f, 260}},
                                                              {whole, {10.5f, 7.25f, 300.4f, 180.9f}},
                                                              {whole, {0, 0, 320, 200}},
                                                              {{100, 50, 200, 150}, {-7.5f, 20, 290.2f, 170.6f}}};
    for (const auto& [part, where] : draws)
        for (const engine::Color tint : {engine::Color{1, 1, 1, 0.22f}, engine::Color{1, 0.5f, 1, 1}}) {
            const engine::Image expected = StretchedEachTime(picture.Pixels(), part, where, tint, screen, clear);
            for (int again = 0; again < 2; ++again)
                EXPECT_EQ(draw(part, where, tint).pixels, expected.pixels) << where.x << " " << tint.a << " " << again;
        }

    // New pixels are stretched anew.
    const auto& [part, where] = draws[0];
    const engine::Color tint{1, 1, 1, 0.22f};
    draw(part, where, tint);
    picture.Update(Patterned(640, 400, 77));
    EXPECT_EQ(draw(part, where, tint).pixels,
              StretchedEachTime(picture.Pixels(), part, where, tint, screen, clear).pixels);
}

// A picture drawn by nearest texels, with see-through and half see-through pixels, stretched to large parts
// lying wholly on the screen.
TEST(ScaledPicture, APictureNotSmoothWithSeeThroughPixelsDrawsAsStretchedAtEveryDrawAndFollowsItsChanges) {
    const glm::ivec2 screen{400, 300};
    const engine::Color clear{0.08f, 0.09f, 0.1f, 1};
    auto display = engine::Display::Open({.headless = true, .width = screen.x, .height = screen.y});
    const auto holed = [](int seed) {
        engine::Image image = Patterned(160, 100, seed);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t& alpha = image.Row(y)[x * 4 + 3];
                if ((x + y + seed) % 4 == 0) alpha = 0;
                if ((x * y + seed) % 7 == 0) alpha = 40;
            }
        return image;
    };
    engine::Texture picture(holed(0), false);
    const auto draw = [&](engine::RectF part, engine::RectF where, engine::Color tint) {
        return DrawnAlone(*display, picture, part, where, tint, clear);
    };
    const auto expected = [&](engine::RectF part, engine::RectF where, engine::Color tint) {
        return StretchedEachTime(picture.Pixels(), part, where, tint, screen, clear, SDL_BLENDMODE_BLEND, false);
    };
    const engine::RectF whole{0, 0, 160, 100};
    const std::tuple<engine::RectF, engine::RectF> draws[] = {{whole, {12.5f, 9.25f, 370.4f, 270.9f}},
                                                              {whole, {0, 0, 400, 300}},
                                                              {{20, 10, 100, 60}, {3, 4, 390, 290}},
                                                              {whole, {-53.33f, -30, 506.67f, 360}}};
    for (const auto& [part, where] : draws)
        for (const engine::Color tint : {engine::Color{1, 1, 1, 1}, engine::Color{1, 0.5f, 1, 0.6f}}) {
            const engine::Image before = expected(part, where, tint);
            for (int again = 0; again < 2; ++again)
                EXPECT_EQ(draw(part, where, tint).pixels, before.pixels) << where.x << " " << tint.a << " " << again;
        }

    // New pixels are stretched anew.
    const auto& [part, where] = draws[0];
    const engine::Color white{1, 1, 1, 1};
    draw(part, where, white);
    picture.Update(holed(5));
    EXPECT_EQ(draw(part, where, white).pixels, expected(part, where, white).pixels);
}

// A world sprite comes bottom first. One that reaches far past the screen on three sides, at a texel that is
// not whole (a scrolled cloud layer seen close), made the processor's renderer read past the picture's pixels
// and fault; cut to the screen first, it draws as the same rectangle cut by its drawer, alone or as one of a
// scrolled picture's two pieces.
TEST(ScaledPicture, ARectangleReachingFarPastTheScreenDrawsAsTheSameRectangleCutToIt) {
    const glm::ivec2 screen{1280, 720};
    const engine::Color clear{0.08f, 0.09f, 0.1f, 1};
    auto display = engine::Display::Open({.headless = true, .width = screen.x, .height = screen.y});
    engine::Texture picture(Patterned(1024, 128, 3), true);
    const engine::Color tint{1, 1, 1, 0.5f};
    using Quad = std::array<engine::Vertex, 4>;
    // Bottom-left, bottom-right, top-right, top-left, with the picture's rows from the top.
    const auto quad = [&](glm::vec2 low, glm::vec2 high, float uFrom, float uTo) {
        return Quad{engine::Vertex{{low.x, high.y}, tint, {uFrom, 1}}, engine::Vertex{{high.x, high.y}, tint, {uTo, 1}},
                    engine::Vertex{{high.x, low.y}, tint, {uTo, 0}}, engine::Vertex{{low.x, low.y}, tint, {uFrom, 0}}};
    };
    // The part of a quad on the screen, as its drawer would cut it.
    const auto cut = [&](const Quad& whole) {
        const glm::vec2 low{whole[3].position.x, whole[3].position.y}, high{whole[1].position.x, whole[1].position.y};
        const auto along = [](float from, float to, float at) { return (at - from) / (to - from); };
        const float left = std::max(low.x, 0.0f), right = std::min(high.x, static_cast<float>(screen.x));
        const float top = std::max(low.y, 0.0f), bottom = std::min(high.y, static_cast<float>(screen.y));
        const float uFrom = whole[0].uv.x, uTo = whole[1].uv.x;
        Quad part = quad({left, top}, {right, bottom}, uFrom + (uTo - uFrom) * along(low.x, high.x, left),
                         uFrom + (uTo - uFrom) * along(low.x, high.x, right));
        for (engine::Vertex& vertex : part) vertex.uv.y = along(low.y, high.y, vertex.position.y);
        return part;
    };
    const auto drawn = [&](std::initializer_list<Quad> quads) {
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        for (const Quad& q : quads) {
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), q.begin(), q.end());
            for (int index : {0, 1, 2, 0, 2, 3}) indices.push_back(base + index);
        }
        display->BeginFrame();
        display->GetRenderer().Clear(clear);
        display->GetRenderer().DrawTriangles(&picture, vertices, indices, engine::Blend::alpha);
        display->EndFrame();
        return display->Capture();
    };
    const Quad far = quad({-6000.308f, 352.833f}, {1327.254f, 1288.833f}, 0.151903f, 1);
    const Quad next = quad({1327.254f, 352.833f}, {2639.692f, 1288.833f}, 0, 0.151903f);
    EXPECT_EQ(drawn({far}).pixels, drawn({cut(far)}).pixels);
    EXPECT_EQ(drawn({far, next}).pixels, drawn({cut(far)}).pixels);
}

TEST(ScaledPicture, AnOpaqueBackdropCutToTheWholeScreenDrawsAsStretchedAtEveryDrawAndFollowsItsChanges) {
    const glm::ivec2 screen{400, 250};
    const engine::Color clear{0.08f, 0.09f, 0.1f, 1};
    auto display = engine::Display::Open({.headless = true, .width = screen.x, .height = screen.y});
    engine::Texture picture(Opaque(Patterned(300, 180, 0)), true);
    const auto draw = [&](engine::RectF part, engine::RectF where) {
        display->BeginFrame();
        display->GetRenderer().Clear(clear);
        display->GetRenderer().DrawImage(picture, part, where);
        display->EndFrame();
        return display->Capture();
    };
    const engine::Color white{1, 1, 1, 1};
    // Past the edges by whole texels (cut to texels 30-270 and 15-165 over the whole screen), and the whole
    // picture over the screen exactly.
    const engine::RectF whole{0, 0, 300, 180};
    const std::tuple<engine::RectF, engine::RectF, engine::RectF, engine::RectF> draws[] = {
        {whole, {-50, -25, 500, 300}, {30, 15, 240, 150}, {0, 0, 400, 250}},
        {whole, {0, 0, 400, 250}, whole, {0, 0, 400, 250}}};
    for (const auto& [part, where, cutPart, cutWhere] : draws) {
        const auto expected = [&] {
            return StretchedEachTime(picture.Pixels(), cutPart, cutWhere, white, screen, clear, SDL_BLENDMODE_NONE);
        };
        const engine::Image before = expected();
        for (int again = 0; again < 2; ++again) EXPECT_EQ(draw(part, where).pixels, before.pixels) << again;
        // New pixels are stretched anew.
        picture.Update(Opaque(Patterned(300, 180, where.x == 0 ? 91 : 77)));
        EXPECT_EQ(draw(part, where).pixels, expected().pixels);
    }
}

/// What the processor's renderer draws for translucent fills over a picture copied as it stands (its alpha
/// too) into a target, in a clip.
engine::Image FilledEachTime(const engine::Image& picture,
                             const std::vector<std::pair<engine::RectF, engine::Color>>& fills, SDL_Rect clip) {
    const auto byte = [](float value) { return static_cast<Uint8>(std::lround(value * 255.0f)); };
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.width, picture.height);
    SDL_SetRenderTarget(renderer, target);
    SDL_UpdateTexture(target, nullptr, DeviceWords(picture).data(), picture.width * 4);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const auto& [rect, tint] : fills)
        DrawUpright(renderer, nullptr, rect, {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)}, {});
    SDL_RenderSetClipRect(renderer, nullptr);
    engine::Image drawn{picture.width, picture.height,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(picture.width) * picture.height * 4)};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, drawn.pixels.data(), picture.width * 4);
    SDL_SetRenderTarget(renderer, nullptr);  // a renderer destroyed with its target still set keeps a little
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return drawn;
}

TEST(TranslucentFill, ALargeFillBlendsAsTheDevicesOwnInTheClipOnTheScreenAndOnATarget) {
    const glm::ivec2 size{400, 300};
    // Every byte of every channel below, its alpha too.
    engine::Image picture = Patterned(size.x, size.y, 5);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) picture.Row(y)[x * 4 + 3] = static_cast<std::uint8_t>((x + 3 * y) & 255);
    engine::Texture below(picture, false);
    const std::vector<std::pair<engine::RectF, engine::Color>> fills{
        {{0, 0, 400, 300}, {0.08f, 0.09f, 0.1f, 0.55f}},        // a shade over everything
        {{-30, 20, 300, 400}, {0.9f, 0.2f, 0.6f, 0.3f}},        // past the edges
        {{120, 60, 200, 150}, {1, 1, 1, 0.01f}},                // nearly clear
        {{10, 10, 20, 20}, {0.5f, 0.5f, 0.0f, 0.7f}},           // small: the device's own
        {{50.5f, 40.25f, 250, 200}, {0.2f, 0.7f, 0.4f, 0.4f}},  // not on whole pixels: the device's own
        {{330, 20, -250, 200}, {0.6f, 0.1f, 0.9f, 0.5f}},       // drawn from right to left
    };
    const SDL_Rect clip{15, 12, 360, 270};
    const engine::Image expected = FilledEachTime(picture, fills, clip);
    const auto drawAll = [&](engine::Renderer& renderer) {
        renderer.DrawQuad(&below, {glm::vec2{0, 0}, glm::vec2{400, 0}, glm::vec2{400, 300}, glm::vec2{0, 300}},
                          {0, 0, 1, 1}, {1, 1, 1, 1}, engine::Blend::replace);
        renderer.PushClip({clip.x, clip.y, clip.w, clip.h});
        for (const auto& [rect, color] : fills) renderer.FillRect(rect, color);
        renderer.PopClip();
    };

    auto display = engine::Display::Open({.headless = true, .width = size.x, .height = size.y});
    display->BeginFrame();
    drawAll(display->GetRenderer());
    display->EndFrame();
    EXPECT_EQ(display->Capture().pixels, expected.pixels);

    // Into a target of its own, drawn into while the frame lies below it.
    auto target = engine::Texture::CreateTarget(size.x, size.y, false);
    display->BeginFrame();
    display->GetRenderer().Clear({0, 0, 0, 1});
    display->GetRenderer().PushTarget(*target);
    drawAll(display->GetRenderer());
    const engine::Image inTarget = display->GetRenderer().ReadPixels();
    display->GetRenderer().PopTarget();
    display->EndFrame();
    EXPECT_EQ(inTarget.pixels, expected.pixels);
}

TEST(ChangedRows, TheDeviceCopyFollowsTheChangedRowsAndACopyMadeAfreshHasEveryChange) {
    auto frame = engine::Display::Open({.headless = true, .width = 8, .height = 8});
    auto offscreen = engine::Display::Open({.headless = true, .width = 8, .height = 8});
    engine::Texture texture(Solid(8, 8, kRed), false);
    const auto shown = [&](engine::Display& display) {
        display.BeginFrame();
        display.GetRenderer().Clear({0, 0, 0, 1});
        const engine::RectF whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
        display.GetRenderer().DrawImage(texture, whole, {0, 0, 8, 8});
        display.EndFrame();
        return display.Capture();
    };
    const auto column = [](const engine::Image& image) {
        std::vector<Rgba> colours;
        for (int y = 0; y < image.height; ++y) colours.push_back(PixelAt(image, 4, y));
        return colours;
    };
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    shown(*frame);

    // Only rows 2 and 3 are taken from the image: the others keep their pixels.
    texture.UpdateRows(Solid(8, 8, kGreen), 2, 4);
    EXPECT_EQ(column(shown(*frame)), (std::vector<Rgba>{red, red, green, green, red, red, red, red}));
    texture.UpdateRows(Solid(8, 8, kBlue), 6, 7);
    EXPECT_EQ(column(shown(*frame)), (std::vector<Rgba>{red, red, green, green, red, red, blue, red}));
    // Another renderer's copy, made now, has both.
    EXPECT_EQ(column(shown(*offscreen)), (std::vector<Rgba>{red, red, green, green, red, red, blue, red}));
    EXPECT_EQ(column(texture.Pixels()), (std::vector<Rgba>{red, red, green, green, red, red, blue, red}));

    // An image of another size replaces the pixels whole.
    texture.UpdateRows(Solid(4, 4, kBlue), 0, 1);
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(PixelAt(shown(*frame), 2, 3), blue);
}

}  // namespace
