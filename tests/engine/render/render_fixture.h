/*
 * Gives render tests a headless screen, pictures of plain colours and a way to read single pixels
 * back. A test adds sprites, calls Shot() to run a frame and capture it, and compares PixelAt()
 * with ToRgba() of a colour. World y goes up and picture y down, so world (x, y) lands on pixel
 * (80 + 10x, 60 - 10y): (4, 3) is at (120, 30).
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace testing_support {

using Rgba = std::array<std::uint8_t, 4>;

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Channels must lie in 0 to 1, as nothing
// is clamped.
inline Rgba ToRgba(engine::Color color) {
    const auto byte = [](float value) { return static_cast<std::uint8_t>(value * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// An image of one colour, or of a left and a right colour half and half.
inline engine::Image Solid(int width, int height, engine::Color left, engine::Color right) {
    engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With an odd width the middle column takes the right colour: of 5 columns, 2 are left
            // and 3 right.
            const Rgba rgba = ToRgba(x < width / 2 ? left : right);
            std::copy(rgba.begin(), rgba.end(), image.Row(y) + x * 4);
        }
    return image;
}
inline engine::Image Solid(int width, int height, engine::Color color) { return Solid(width, height, color, color); }

inline std::shared_ptr<const engine::Sprite> MakeSprite(engine::Image image, float pixelsPerUnit = 10,
                                                        glm::vec2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<engine::Sprite>();
    // The size must be read before the next line moves the image away.
    sprite->rect = {0, 0, image.width, image.height};
    sprite->texture = std::make_shared<engine::Texture>(std::move(image), false);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

// Coordinates count from the top-left and are not checked against the image's size.
inline Rgba PixelAt(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = image.Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

/// A headless screen of 160 x 120 pixels seen by one camera at the origin at 10 pixels a world unit, so that
/// the world from (-8, -6) to (8, 6) fills it.
class RenderTest : public EngineTest {
protected:
    RenderTest()
        : render_(engine_.AddSystem<engine::RenderSystem>(
              engine::RenderOptions{.headless = true, .width = 160, .height = 120})) {
        auto& cameraObject = scene_->CreateObject("Camera");
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        // Half the height in units: 2 * 6 = 12 units over 120 pixels.
        camera_->SetOrthographicSize(6);
        camera_->SetBackgroundColor(engine::Color::Black());
    }

    engine::SpriteRenderer& AddSprite(std::string name, glm::vec2 position, engine::Image image,
                                      engine::SceneObject* parent = nullptr) {
        auto& object = parent ? parent->CreateChild(std::move(name)) : scene_->CreateObject(std::move(name));
        object.SetPosition(position);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(MakeSprite(std::move(image)));
        return renderer;
    }

    /// Draws a frame and returns it.
    engine::Image Shot() {
        // The frame must run first, since the capture returns the picture it left.
        Frame();
        return render_.Capture();
    }

    engine::RenderSystem& render_;
    engine::Camera* camera_ = nullptr;
};

inline const engine::Color kRed{1, 0, 0, 1};
inline const engine::Color kGreen{0, 1, 0, 1};
inline const engine::Color kBlue{0, 0, 1, 1};
// The camera's background as captured, with full alpha.
inline const Rgba kBlack{0, 0, 0, 255};

}  // namespace testing_support
