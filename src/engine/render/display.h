#pragma once

#include "engine/render/image.h"
#include "engine/render/renderer.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// How the game shows its frames.
struct RenderOptions {
    bool headless = false;  ///< no window: an offscreen target drawn by the processor
    int width = 1920;
    int height = 1080;
    bool fullscreen = false;
    std::string title = "Greyfen";
    bool resizable = true;
};

/// The window (or, headless, the offscreen target) and its renderer. Each frame is drawn into a texture of the
/// window's size, which is then shown, so that the last frame can always be read back.
class Display {
public:
    /// Opens the window with an accelerated renderer, falling back to the processor's; headless always uses the
    /// processor's. Throws std::runtime_error when no renderer can be made.
    static std::unique_ptr<Display> Open(const RenderOptions& options);
    virtual ~Display() = default;

    virtual Renderer& GetRenderer() = 0;
    /// The size of the frame in pixels: the window's drawable area, or the offscreen size.
    virtual glm::ivec2 Size() = 0;
    /// Sets the window's or the offscreen target's size.
    virtual void Resize(int width, int height) = 0;
    /// Makes the frame texture, of the current size, the renderer's target.
    virtual void BeginFrame() = 0;
    /// Shows the frame in the window.
    virtual void EndFrame() = 0;
    /// The pixels of the last frame drawn.
    virtual Image Capture() = 0;
    /// Full screen at the desktop's size, or back to the window; nothing happens headless.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool Fullscreen() const = 0;
    virtual bool Accelerated() const = 0;
    virtual bool Headless() const = 0;
    /// Off: frames are drawn as usual up to the renderer, which writes no pixel (the frame figures without
    /// the rasteriser); on by default.
    virtual void SetRasterising(bool on) = 0;
    /// Lets go of the device's copies of large pictures that no frame drew in the last `frames`: those of a
    /// scene that went. A picture drawn again is made again from its file, the same.
    virtual void ForgetPicturesUnusedFor(std::uint64_t frames) = 0;
};

}  // namespace engine
