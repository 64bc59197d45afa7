#pragma once

#include "engine/render/image.h"

#include <memory>

namespace engine {

class Camera;
class Display;
class Renderer;
class SceneObject;
struct SortingLayers;

/// A picture drawn on the processor, apart from the window and its frame: what is made to be kept (a weapon's
/// icon that goes into a save) comes out the same with or without a window and on every machine. It draws what
/// a camera sees of one part of the scene, sorted as the frame sorts drawables.
class OffscreenPicture {
public:
    /// A transparent picture of the given size (at least 1 x 1). Throws std::runtime_error when no processor
    /// renderer can be made.
    OffscreenPicture(int width, int height);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Gives the picture another size; what it held is dropped.
    void Resize(int width, int height);

    /// Clears the picture to transparent and draws the live drawables of root and its subtree (hidden ones
    /// are skipped) as the camera sees them: its position is the middle of the picture and its orthographic
    /// size half the picture's height in world units. The camera itself need not be live. Sorting follows
    /// the layers when they are given, then the order in the layer, then the place in the tree.
    void Draw(const Camera& camera, const SceneObject& root, const SortingLayers* layers = nullptr);
    /// The pixels drawn last.
    Image Read();

    /// The renderer, for drawing by hand between Draw and Read.
    Renderer& GetRenderer();

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Display> display_;
    bool drawing_ = false;
};

}  // namespace engine
