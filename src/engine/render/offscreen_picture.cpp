/*
 * Draws part of a scene into an in-memory display and hands back its pixels. Draw collects the
 * drawables of a subtree, sorts them, sets up a view from the camera and lets them draw between
 * BeginFrame and EndFrame. Read captures that display, or makes up a transparent image while
 * nothing has been drawn since the last Resize.
 */
#include "engine/render/offscreen_picture.h"

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
    const Drawable* drawable;
    int layer;
    int order;
    // Position in the walk through the tree, taken from the list's length at insertion; it settles
    // ties of layer and order.
    std::size_t place;
};

// Walks an object's own components before its children. An inactive or dying object ends the walk
// for its whole subtree.
void Collect(const SceneObject& object, const SortingLayers* layers, std::vector<Entry>& found) {
    if (!object.ActiveInHierarchy() || object.Destroying()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        const auto* drawable = dynamic_cast<const Drawable*>(&component);
        if (!drawable || !component.ActiveAndEnabled() || component.Destroying()) continue;
        int layer = 0;
        // A negative index is raised to 0, so such a drawable sorts with the first layer. Without
        // layers every entry has layer 0, and order and place alone decide.
        if (layers) layer = std::max(0, layers->IndexOf(drawable->SortingLayer()));
        found.push_back({drawable, layer, drawable->OrderInLayer(), found.size()});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), layers, found);
}

}  // namespace

OffscreenPicture::OffscreenPicture(int width, int height) { Resize(width, height); }

OffscreenPicture::~OffscreenPicture() = default;

void OffscreenPicture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // The headless display is the processor's renderer over a surface in memory: no window, no video.
    display_ = Display::Open({.headless = true, .width = width_, .height = height_});
    drawing_ = false;
}

// The renderer belongs to the current display. Resize replaces that display, so a reference
// obtained earlier must not be used afterwards.
Renderer& OffscreenPicture::GetRenderer() { return display_->GetRenderer(); }

void OffscreenPicture::Draw(const Camera& camera, const SceneObject& root, const SortingLayers* layers) {
    std::vector<Entry> entries;
    Collect(root, layers, entries);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.place < b.place;
    });

    display_->BeginFrame();
    Renderer& renderer = display_->GetRenderer();
    renderer.Clear(Color::Clear());
    WorldView view;
    view.renderer = &renderer;
    view.center = camera.Owner().Position();
    view.targetSize = glm::vec2(width_, height_);
    // The orthographic size is half the visible height, hence the 2: a 128 x 64 picture with size
    // 2 gets 64 / 4 = 16 pixels a unit and shows 4 units to each side and 2 up and down. The lower
    // limit keeps a size of 0 from dividing by zero.
    view.pixelsPerUnit = static_cast<float>(height_) / (2 * std::max(camera.OrthographicSize(), 1e-6f));
    const glm::vec2 half = view.targetSize / (2 * view.pixelsPerUnit);
    view.visible = {view.center - half, view.center + half};
    // The picture can be drawn with no engine running; time-dependent drawables then see time 0.
    view.time = Engine::Exists() ? Engine::Current().GetTime().time : 0.0;
    for (const Entry& entry : entries) entry.drawable->Draw(view, DrawStyle{});
    display_->EndFrame();
    drawing_ = true;
}

Image OffscreenPicture::Read() {
    if (!drawing_) {
        Image empty;
        empty.width = width_;
        empty.height = height_;
        empty.pixels.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        return empty;
    }
    return display_->Capture();
}

}  // namespace engine
