#pragma once

#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/world_view.h"
#include "engine/scene/engine.h"
#include "engine/scene/live_register.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class AssetStore;
class Camera;
class Drawable;
class Scene;
class SceneObject;
class SortingGroup;
class SpriteMask;
struct WorldView;

/// What the last frame drew, for tests and the frame figures.
struct RenderStats {
    int cameras = 0;
    int drawn = 0;   ///< drawables drawn, summed over the cameras
    int culled = 0;  ///< drawables skipped because they lay outside a camera's view or layers
};

/// Drawing: owns the window (or, headless, an offscreen target drawn by the processor), moves the cameras after
/// the late updates, and each frame draws every live camera's view and then the screen overlays (the UI's
/// canvases) in their order.
class RenderSystem final : public System {
public:
    using Overlay = std::function<void(Renderer&)>;

    explicit RenderSystem(const RenderOptions& options = {});
    ~RenderSystem() override;

    Renderer& GetRenderer() { return display_->GetRenderer(); }
    /// The frame's size in pixels (the window's drawable area, which follows resizing).
    glm::ivec2 ScreenSize() { return display_->Size(); }
    void Resize(int width, int height) { display_->Resize(width, height); }
    void SetFullscreen(bool fullscreen) { display_->SetFullscreen(fullscreen); }
    bool Fullscreen() const { return display_->Fullscreen(); }
    bool Accelerated() const { return display_->Accelerated(); }
    bool Headless() const { return display_->Headless(); }
    /// Off: each frame collects, sorts and hands every drawable to the renderer, which writes no pixel.
    void SetRasterising(bool on) { display_->SetRasterising(on); }

    void SetSortingLayers(SortingLayers layers);
    /// Takes the authored list of sorting layers when the content has one.
    void LoadSortingLayers(AssetStore& assets);
    const SortingLayers& GetSortingLayers() const { return layers_; }

    /// Adds a drawing over the world, in screen pixels; lower orders draw first. Returns the id that removes it.
    int AddOverlay(int order, Overlay draw);
    void RemoveOverlay(int id);

    /// The last frame's pixels (screenshots, the pilot).
    Image Capture() { return display_->Capture(); }
    /// Draws one camera's view at once into its target texture (a picture made on request); does nothing for a
    /// camera without one.
    void RenderNow(Camera& camera);
    const RenderStats& LastStats() const { return stats_; }

    /// For cameras, as they are shown and hidden: the cameras that the late step moves.
    void CameraShown(Camera& camera);
    void CameraHidden(Camera& camera);
    /// The shown cameras, in the order in which they were shown; the pointers are for use at once.
    std::vector<Camera*> ShownCameras() const;

    /// Whether the frames draw their picture (the default). A frame that nobody looks at may go undrawn: the
    /// game runs every other step of it, the interface is still laid out, and the picture stays the last one.
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    void LateFrame() override;
    void Draw() override;

private:
    struct Item {
        Drawable* drawable;
        const SortingGroup* sortingGroup;  ///< the group that it stands for, or nullptr for a drawable
        int layer;
        int order;
        int group;             ///< index of the group that it stands for, or -1 for a drawable
        bool sprite;           ///< the drawable is a sprite renderer
        int place;             ///< its place in its list as collected, in the tree's order
        bool bounded = false;  ///< a drawable that was worked out and has bounds: these
        WorldRect bounds;
    };

    /// A drawable of the frame, with what every camera asks of it worked out once.
    struct Shown {
        const Drawable* drawable = nullptr;
        std::optional<WorldRect> bounds;
        const Texture* picture = nullptr;  ///< a sprite's picture, decoded ahead while the device lacks it
        int layer = 0;                     ///< its object's layer, which the cameras' culling layers pick
        MaskInteraction masking = MaskInteraction::none;
        bool failed = false;  ///< working it out threw: not drawn this frame
        /// A sprite's corners in the world, worked out once for its bounds and its drawing.
        std::optional<std::array<glm::vec2, 4>> corners;
    };

    void Collect();
    /// Marks the drawables that told of a change since the last frame, to be worked out again.
    void TakeChanges();
    /// Sorts the register's entries into the lists of their sorting groups, in tree order; a drawable of the
    /// last collection that did not change keeps what was worked out of it.
    void Gather();
    void GatherObject(std::span<const LiveRegister::Entry> run,
                      std::vector<std::pair<std::span<const std::uint64_t>, int>>& open);
    /// Readies list's room for the collection.
    void NewList(std::size_t list);
    /// Adds an item at the end of a list, with what was kept of its drawable.
    void AddItem(int list, Item item);
    /// What the cameras ask of a drawable, worked out while its sorting keys are read. Whether it may be kept
    /// until the drawable tells of a change: a plain sprite's may, as nothing else moves it; the shape of a
    /// sprite with a material follows the clock, and other drawables change of themselves.
    bool WorkOut(const Item& item, Shown& shown);
    /// Puts the frame's drawables in the drawing order into sorted_, leaving out those whose bounds lie outside
    /// every camera's view (seen, which holds them all).
    void Order(const std::optional<WorldRect>& seen);
    void Flatten(int list, const std::optional<WorldRect>& seen);
    int LayerIndex(const std::string& name);
    int LayerIndex(const SortingLayerName& name);
    void DrawCamera(Camera& camera);
    void DrawMasked(const Drawable& drawable, const WorldView& view);

    std::unique_ptr<Display> display_;
    SortingLayers layers_;
    std::uint64_t layersNumber_;  ///< unique among every list of layers that a render system has had
    std::unordered_set<std::string> warnedLayers_;
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;

    // The drawables in the lists of their sorting groups, its cameras and its masks, gathered from the scenes'
    // registers and kept until these change; each frame reads again the layers and orders of the drawables
    // that may have changed, and sorts. The lists stay with their room; the first usedLists_ are used.
    std::vector<std::vector<Item>> lists_;
    /// By list and by an item's place: the drawables' frame, worked out with their keys in one pass, and kept
    /// for those whose stale_ is 0 (most of a sector's props stand still from its load on).
    std::vector<std::vector<Shown>> worked_;
    std::vector<std::vector<std::uint8_t>> stale_;
    /// The last collection's, while a new one takes what it may keep of them.
    std::vector<std::vector<Shown>> lastWorked_;
    std::vector<std::vector<std::uint8_t>> lastStale_;
    std::uint64_t collection_ = 0;  ///< unique among all collections, for the drawables' kept places
    std::uint64_t lastCollection_ = 0;
    std::vector<std::size_t> due_;  ///< the items of a list to read again this frame
    std::uint64_t keptLayers_ = 0;  ///< the list of layers whose places the kept keys hold
    std::size_t usedLists_ = 0;
    std::optional<std::uint64_t> gathered_;  ///< the registers' changes when last gathered
    std::vector<const Scene*> gatheredScenes_;
    std::vector<Camera*> treeCameras_;  ///< in tree order
    /// The frame's drawables in the drawing order: their entries in worked_, which stay in place until the next
    /// collection.
    std::vector<const Shown*> sorted_;
    std::vector<const Shown*> inView_;  ///< a camera's drawables that it draws, in the drawing order
    int outOfEveryView_ = 0;            ///< drawables that Order left out: culled by every camera
    std::vector<Camera*> cameras_;
    std::vector<Ref<Camera>> shownCameras_;
    std::vector<SpriteMask*> masks_;
    std::shared_ptr<Texture> scratch_[3];
    RenderStats stats_;
    bool drawing_ = true;
    /// The drawables' changes are told to every render system at once: while there are several, none keeps
    /// what it worked out.
    inline static int systems_ = 0;
    /// Each time the scenes have stayed the same for this many more drawn frames after a change, up to
    /// kPictureSweeps times, the device lets go of the large pictures that none of these frames drew (those of
    /// the scenes that went).
    static constexpr std::uint64_t kPicturesKeptFrames = 120;
    static constexpr std::uint64_t kPictureSweeps = 10;
    bool scenesChanged_ = false;  ///< since the last drawn frame
    /// Drawn frames since the scenes last changed, counted up to the last sweep.
    std::uint64_t framesSinceScenesChanged_ = kPicturesKeptFrames * kPictureSweeps;
};

}  // namespace engine
