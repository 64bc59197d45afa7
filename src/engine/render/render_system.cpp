#include "engine/render/render_system.h"

#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/made_ahead.h"
#include "engine/render/sheet_pixels.h"
#include "engine/render/sort_outside_groups.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_view.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// What a component is to drawing.
constexpr unsigned kNothing = 0, kDrawable = 1, kCamera = 2, kMask = 4, kGroup = 8, kSprite = 16, kOutside = 32;

constexpr unsigned kKnown = 128;

/// How far ahead Collect asks for drawables, and for their objects, from memory.
constexpr std::size_t kDrawableAhead = 8, kObjectAhead = 3;

/// The lines of a drawable that drawing reads each frame: its sorting keys and, for a sprite, its picture and
/// masking.
void PrefetchDrawable(const Component* drawable) {
    if (!drawable) return;
    const char* at = reinterpret_cast<const char*>(drawable);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
}

/// Asked once for each component class and kept for the thread by the class's index: every drawn component of
/// every shown object is asked each frame. Components that drawing does not collect are nothing without asking.
unsigned RoleOf(const Component& component) {
    if (!(component.Kinds() & Component::kDrawnKind)) return kNothing;
    thread_local std::vector<std::uint8_t> roles;
    const std::uint32_t index = component.ClassIndex();
    if (index >= roles.size()) roles.resize(index + 1, 0);
    if (!(roles[index] & kKnown))
        roles[index] =
            static_cast<std::uint8_t>(kKnown | (dynamic_cast<const Drawable*>(&component) ? kDrawable : kNothing) |
                                      (dynamic_cast<const Camera*>(&component) ? kCamera : kNothing) |
                                      (dynamic_cast<const SpriteMask*>(&component) ? kMask : kNothing) |
                                      (dynamic_cast<const SortingGroup*>(&component) ? kGroup : kNothing) |
                                      (dynamic_cast<const SortOutsideGroups*>(&component) ? kOutside : kNothing) |
                                      (dynamic_cast<const SpriteRenderer*>(&component) ? kSprite : kNothing));
    return roles[index] & ~kKnown;
}

}  // namespace

namespace {

std::uint64_t NewLayersNumber() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::uint64_t NewCollectionNumber() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

RenderSystem::RenderSystem(const RenderOptions& options)
    : display_(Display::Open(options)), layersNumber_(NewLayersNumber()) {
    ++systems_;
    // Cameras shown before drawing was there join the register now; later ones join as they are shown.
    if (Engine::Exists())
        for (Camera* camera : Engine::Current().Scenes().FindComponents<Camera>())
            if (camera->ActiveAndEnabled()) CameraShown(*camera);
}

void RenderSystem::CameraShown(Camera& camera) {
    for (const Ref<Camera>& shown : shownCameras_)
        if (shown.Get() == &camera) return;
    shownCameras_.emplace_back(camera);
}

void RenderSystem::CameraHidden(Camera& camera) {
    std::erase_if(shownCameras_, [&](const Ref<Camera>& shown) { return shown.Get() == &camera; });
}

std::vector<Camera*> RenderSystem::ShownCameras() const {
    std::vector<Camera*> cameras;
    cameras.reserve(shownCameras_.size());
    for (const Ref<Camera>& shown : shownCameras_)
        if (Camera* camera = shown.Get(); camera && camera->ActiveAndEnabled()) cameras.push_back(camera);
    return cameras;
}

RenderSystem::~RenderSystem() { --systems_; }

void RenderSystem::SetSortingLayers(SortingLayers layers) {
    if (layers.IndexOf(SortingLayers::kDefault) < 0)
        layers.names.insert(layers.names.begin(), std::string(SortingLayers::kDefault));
    layers_ = std::move(layers);
    layersNumber_ = NewLayersNumber();
    warnedLayers_.clear();
}

void RenderSystem::LoadSortingLayers(AssetStore& assets) {
    if (assets.Exists(std::string(SortingLayers::kPath)))
        SetSortingLayers(*assets.Get<SortingLayers>(SortingLayers::kPath));
}

int RenderSystem::AddOverlay(int order, Overlay draw) {
    const int id = nextOverlay_++;
    const auto place = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                        [](int value, const OverlayEntry& entry) { return value < entry.order; });
    overlays_.insert(place, {id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& entry) { return entry.id == id; });
}

int RenderSystem::LayerIndex(const std::string& name) {
    const int index = layers_.IndexOf(name);
    if (index >= 0) return index;
    if (warnedLayers_.insert(name).second) Log::Warning("unknown sorting layer \"{}\": drawn as \"Default\"", name);
    return layers_.IndexOf(SortingLayers::kDefault);
}

int RenderSystem::LayerIndex(const SortingLayerName& name) {
    if (name.placedIn != layersNumber_) {
        name.place = LayerIndex(name.value);
        name.placedIn = layersNumber_;
    }
    return name.place;
}

void RenderSystem::LateFrame() {
    if (!Engine::Exists()) return;
    const glm::vec2 screen = display_->Size();
    const float delta = Engine::Current().GetTime().deltaTime;
    std::erase_if(shownCameras_, [](const Ref<Camera>& shown) { return !shown.Get(); });
    for (Camera* camera : ShownCameras()) {
        camera->SetScreenSize(screen);
        try {
            camera->Step(delta);
        } catch (const std::exception& error) {
            Log::Error("{}: {}", camera->LogName(), error.what());
        }
    }
}

void RenderSystem::Collect() {
    sorted_.clear();
    cameras_.clear();
    if (!Engine::Exists()) {
        for (std::size_t i = 0; i < usedLists_; ++i) lists_[i].clear();
        usedLists_ = 0;
        treeCameras_.clear();
        masks_.clear();
        gathered_.reset();
        gatheredScenes_.clear();
        collection_ = 0;
        return;
    }
    SceneManager& scenes = Engine::Current().Scenes();
    bool same = gathered_ && gatheredScenes_.size() == scenes.SceneCount();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        Scene& scene = scenes.SceneAt(s);
        scene.Drawn().Entries();  // brought up to date with the tree's moves
        if (same && gatheredScenes_[s] != &scene) same = false;
    }
    TakeChanges();
    scenesChanged_ = scenesChanged_ || !same;
    if (!same || *gathered_ != LiveRegister::Changes()) Gather();
    if (systems_ != 1 || keptLayers_ != layersNumber_) {
        // Nothing kept holds: layers may have other places now, or changes went to another render system.
        for (std::size_t i = 0; i < usedLists_; ++i) std::fill(stale_[i].begin(), stale_[i].end(), 1);
        keptLayers_ = layersNumber_;
    }
    cameras_ = treeCameras_;
    // Layers and orders change from frame to frame (the three-quarter view's order follows the feet): read
    // again each frame for the drawables that may have changed. The lists stay sorted from the last frame, and
    // sorting gives the same order from any. What the cameras ask of each drawable is worked out in the same
    // pass, while it is at hand.
    for (std::size_t i = 0; i < usedLists_; ++i) {
        std::vector<Shown>& worked = worked_[i];
        std::vector<std::uint8_t>& stale = stale_[i];
        std::vector<Item>& items = lists_[i];
        // The drawables kept as they were are not read at all: the rest are listed first.
        due_.clear();
        for (std::size_t n = 0; n < items.size(); ++n)
            if (!items[n].drawable || stale[static_cast<std::size_t>(items[n].place)]) due_.push_back(n);
        for (std::size_t d = 0; d < due_.size(); ++d) {
            // The drawables lie scattered, and their objects too: those a few items ahead are asked for from
            // memory while one is read, a drawable first and its object once the drawable is at hand.
            if (d + kDrawableAhead < due_.size()) {
                const Item& ahead = items[due_[d + kDrawableAhead]];
                PrefetchDrawable(ahead.drawable);
                __builtin_prefetch(&worked[static_cast<std::size_t>(ahead.place)], 1);
            }
            if (d + kObjectAhead < due_.size())
                if (const Drawable* ahead = items[due_[d + kObjectAhead]].drawable) ahead->Owner().PrefetchForDrawing();
            Item& item = items[due_[d]];
            if (item.drawable) {
                const auto place = static_cast<std::size_t>(item.place);
                item.layer = LayerIndex(item.drawable->SortingLayerKept());
                item.order = item.drawable->OrderInLayer();
                stale[place] = WorkOut(item, worked[place]) ? 0 : 1;
                item.bounded = !worked[place].failed && worked[place].bounds.has_value();
                if (item.bounded) item.bounds = *worked[place].bounds;
            } else {
                item.layer = LayerIndex(item.sortingGroup->SortingLayerKept());
                item.order = item.sortingGroup->SortingOrder();
            }
        }
    }
}

void RenderSystem::Order(const std::optional<WorldRect>& seen) {
    sorted_.clear();
    outOfEveryView_ = 0;
    if (usedLists_ > 0) Flatten(0, seen);
}

bool RenderSystem::WorkOut(const Item& item, Shown& shown) {
    // The bounds are the same for every camera of the frame: worked out once, and a sprite's corners with
    // them for its drawing.
    shown.drawable = item.drawable;
    shown.failed = false;
    try {
        shown.layer = item.drawable->Owner().Layer();
        if (!item.sprite) {
            shown.masking = item.drawable->Masking();
            shown.bounds = item.drawable->WorldBounds();
            shown.picture = nullptr;
            shown.corners.reset();
            return false;
        }
        const auto* sprite = static_cast<const SpriteRenderer*>(item.drawable);
        shown.masking = sprite->GetMaskInteraction();  // what its Masking answers, without the call
        shown.picture = sprite->GetSprite() ? sprite->GetSprite()->texture.get() : nullptr;
        shown.corners = sprite->WorldCorners();
        shown.bounds = sprite->BoundsWith(shown.corners);
        return !sprite->SharedMaterial();
    } catch (const std::exception& error) {
        shown.failed = true;
        Log::Error("{}: {}", item.drawable->LogName(), error.what());
        return false;
    }
}

void RenderSystem::TakeChanges() {
    if (drawing_changes::Overflowed())
        for (std::size_t i = 0; i < usedLists_; ++i) std::fill(stale_[i].begin(), stale_[i].end(), 1);
    for (const Component* changed : drawing_changes::Told()) {
        if (!(RoleOf(*changed) & kDrawable)) continue;
        const auto& drawable = static_cast<const Drawable&>(*changed);
        // A drawable of an earlier collection, or of another render system's, has nothing kept here.
        if (drawable.keptIn_ != collection_ || collection_ == 0) continue;
        stale_[static_cast<std::size_t>(drawable.keptList_)][static_cast<std::size_t>(drawable.keptPlace_)] = 1;
    }
    drawing_changes::Take();
}

void RenderSystem::Gather() {
    for (std::size_t i = 0; i < usedLists_; ++i) lists_[i].clear();
    if (lists_.empty()) lists_.emplace_back();
    // The last collection's work-outs, for the drawables that it held and that did not change since.
    std::swap(worked_, lastWorked_);
    std::swap(stale_, lastStale_);
    lastCollection_ = collection_;
    collection_ = NewCollectionNumber();
    usedLists_ = 1;
    NewList(0);
    treeCameras_.clear();
    masks_.clear();
    gatheredScenes_.clear();
    SceneManager& scenes = Engine::Current().Scenes();
    // The sorting groups open around the object in hand, each with the key of its object and its list.
    std::vector<std::pair<std::span<const std::uint64_t>, int>> open;
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        Scene& scene = scenes.SceneAt(s);
        gatheredScenes_.push_back(&scene);
        const std::vector<LiveRegister::Entry>& entries = scene.Drawn().Entries();
        open.assign(1, {{}, 0});
        for (std::size_t i = 0; i < entries.size();) {
            // An object's entries stand together, its own before those of its subtree.
            std::size_t end = i + 1;
            if (i + kDrawableAhead < entries.size()) __builtin_prefetch(entries[i + kDrawableAhead].component);
            const SceneObject* owner = &entries[i].component->Owner();
            while (end < entries.size() && &entries[end].component->Owner() == owner) ++end;
            GatherObject(std::span(entries).subspan(i, end - i), open);
            i = end;
        }
    }
    gathered_ = LiveRegister::Changes();
}

void RenderSystem::NewList(std::size_t list) {
    if (worked_.size() <= list) worked_.resize(list + 1);
    if (stale_.size() <= list) stale_.resize(list + 1);
    worked_[list].clear();
    stale_[list].clear();
}

void RenderSystem::AddItem(int list, Item item) {
    const auto at = static_cast<std::size_t>(list);
    item.place = static_cast<int>(lists_[at].size());
    worked_[at].emplace_back();
    stale_[at].push_back(1);
    if (Drawable* drawable = item.drawable) {
        // Kept: its work-out, keys and a clean mark come from the last collection.
        const bool kept = drawable->keptIn_ == lastCollection_ && lastCollection_ != 0 &&
                          static_cast<std::size_t>(drawable->keptList_) < lastStale_.size() &&
                          static_cast<std::size_t>(drawable->keptPlace_) < lastStale_[drawable->keptList_].size() &&
                          !lastStale_[drawable->keptList_][drawable->keptPlace_];
        if (kept) {
            const Shown& last = lastWorked_[drawable->keptList_][drawable->keptPlace_];
            worked_[at].back() = last;
            stale_[at].back() = 0;
            item.bounded = !last.failed && last.bounds.has_value();
            if (item.bounded) item.bounds = *last.bounds;
            item.layer = LayerIndex(drawable->SortingLayerKept());
            item.order = drawable->OrderInLayer();
        }
        drawable->keptIn_ = collection_;
        drawable->keptList_ = list;
        drawable->keptPlace_ = item.place;
    }
    lists_[at].push_back(item);
}

void RenderSystem::GatherObject(std::span<const LiveRegister::Entry> run,
                                std::vector<std::pair<std::span<const std::uint64_t>, int>>& open) {
    const std::vector<std::uint64_t>& key = run.front().key;
    const std::span<const std::uint64_t> object(key.data(), key.size() - 1);
    // The groups whose subtrees this object lies outside of are closed: the keys of its parents begin its own.
    const auto holds = [&](std::span<const std::uint64_t> group) {
        return group.size() <= object.size() && std::equal(group.begin(), group.end(), object.begin());
    };
    while (open.size() > 1 && !holds(open.back().first)) open.pop_back();
    int list = open.back().second;
    // Its first group sorts its own drawables and its subtree's.
    bool grouped = false, outside = false;
    for (const LiveRegister::Entry& entry : run) {
        const unsigned role = RoleOf(*entry.component);
        outside |= (role & kOutside) != 0;
        if (!(role & kGroup) || grouped) continue;
        grouped = true;
        const auto& group = static_cast<const SortingGroup&>(*entry.component);
        const int inner = static_cast<int>(usedLists_++);
        if (lists_.size() < usedLists_) lists_.emplace_back();
        NewList(static_cast<std::size_t>(inner));
        AddItem(list, {nullptr, &group, 0, 0, inner, false, 0});
        list = inner;
        open.emplace_back(object, inner);
    }
    for (const LiveRegister::Entry& entry : run) {
        const unsigned role = RoleOf(*entry.component);
        if (role & kDrawable) {
            auto& drawable = static_cast<Drawable&>(*entry.component);
            // An object that sorts outside its groups has its drawables join the top-level list.
            AddItem(outside ? 0 : list, {&drawable, nullptr, 0, 0, -1, (role & kSprite) != 0, 0});
        } else if (role & kCamera) {
            treeCameras_.push_back(static_cast<Camera*>(entry.component));
        } else if (role & kMask) {
            masks_.push_back(static_cast<SpriteMask*>(entry.component));
        }
    }
}

void RenderSystem::Flatten(int list, const std::optional<WorldRect>& seen) {
    auto& items = lists_[list];
    // Equal layer and order keep the tree order in which they were collected: by their places, which every
    // item has its own of, so that any sort gives the one order.
    const auto before = [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.place < b.place;
    };
    // The list kept from the last frame is mostly in order still (a few drawables moved up or down): an
    // insertion sort costs one pass and those few moves, and gives up for a full sort when they are many.
    std::size_t moves = 0;
    const std::size_t mostMoves = 4 * items.size() + 16;
    for (std::size_t i = 1; i < items.size() && moves <= mostMoves; ++i) {
        if (!before(items[i], items[i - 1])) continue;
        const Item moved = items[i];
        std::size_t at = i;
        for (; at > 0 && before(moved, items[at - 1]); --at) items[at] = items[at - 1];
        items[at] = moved;
        moves += i - at;
    }
    if (moves > mostMoves) std::sort(items.begin(), items.end(), before);
    const std::vector<Shown>& worked = worked_[static_cast<std::size_t>(list)];
    for (std::size_t n = 0; n < items.size(); ++n) {
        // In the drawing order, the worked-out entries are read out of the tree's: asked for ahead.
        if (n + kDrawableAhead < items.size())
            __builtin_prefetch(&worked[static_cast<std::size_t>(items[n + kDrawableAhead].place)]);
        const Item& item = items[n];
        if (!item.drawable) {
            Flatten(item.group, seen);
            continue;
        }
        // Most of a sector lies outside every view: left out before its entry is read.
        if (seen && item.bounded && !item.bounds.Overlaps(*seen)) {
            ++outOfEveryView_;
            continue;
        }
        const Shown& shown = worked[static_cast<std::size_t>(item.place)];
        if (!shown.failed) sorted_.push_back(&shown);
    }
}

void RenderSystem::Draw() {
    if (!drawing_) return;
    Renderer& renderer = display_->GetRenderer();
    display_->BeginFrame();
    const glm::vec2 screen = display_->Size();
    renderer.Clear(Color::Black());
    Collect();
    stats_ = {};
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        const bool aScreen = !a->TargetTexture(), bScreen = !b->TargetTexture();
        if (aScreen != bScreen) return bScreen;  // texture cameras first
        return a->Priority() < b->Priority();
    });
    std::optional<WorldRect> seen;
    for (Camera* camera : cameras_) {
        camera->SetScreenSize(screen);
        const WorldRect visible = camera->ViewRect().Grown(camera->CullingMargin());
        if (!seen) {
            seen = visible;
        } else {
            seen->Include(visible.min);
            seen->Include(visible.max);
        }
    }
    Order(seen.value_or(WorldRect{}));
    stats_.culled += outOfEveryView_ * static_cast<int>(cameras_.size());
    for (Camera* camera : cameras_) {
        camera->SetScreenSize(screen);
        if (const auto& target = camera->TargetTexture()) {
            renderer.PushTarget(*target);
            DrawCamera(*camera);
            renderer.PopTarget();
        } else {
            DrawCamera(*camera);
        }
    }
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        try {
            // Copied: an overlay may add or remove overlays while it draws.
            const Overlay draw = overlays_[i].draw;
            draw(renderer);
        } catch (const std::exception& error) {
            Log::Error("screen overlay: {}", error.what());
        }
    }
    display_->EndFrame();
    ForgetIdleSheetPixels();
    // The last scene's pictures may still show for a while (a loading panel that fades out): looked for again
    // a few times.
    if (std::exchange(scenesChanged_, false)) {
        framesSinceScenesChanged_ = 0;
    } else if (framesSinceScenesChanged_ < kPicturesKeptFrames * kPictureSweeps &&
               ++framesSinceScenesChanged_ % kPicturesKeptFrames == 0) {
        display_->ForgetPicturesUnusedFor(kPicturesKeptFrames);
        // Pictures of the new scene that were made ahead but are not shown (another sector's, a hidden panel's)
        // would keep their pixels for as long as the scene lasts.
        ForgetUnclaimedPixels();
    }
}

void RenderSystem::RenderNow(Camera& camera) {
    if (!camera.TargetTexture()) return;
    Collect();
    Order(camera.ViewRect().Grown(camera.CullingMargin()));
    stats_.culled += outOfEveryView_;
    Renderer& renderer = display_->GetRenderer();
    renderer.PushTarget(*camera.TargetTexture());
    DrawCamera(camera);
    renderer.PopTarget();
}

void RenderSystem::DrawCamera(Camera& camera) {
    Renderer& renderer = display_->GetRenderer();
    ++stats_.cameras;
    WorldView view;
    view.renderer = &renderer;
    view.center = camera.ViewCenter();
    view.targetSize = renderer.TargetSize();
    view.pixelsPerUnit = view.targetSize.y / (2 * camera.OrthographicSize());
    view.visible = camera.ViewRect().Grown(camera.CullingMargin());
    view.time = Engine::Exists() ? Engine::Current().GetTime().time : 0.0;
    if (camera.Clears()) renderer.Clear(camera.BackgroundColor());
    // Which drawables the camera draws, first: the pictures of the sprites in view that the device does not
    // hold yet start decoding side by side on workers, rather than one after another as the drawing below
    // reaches them.
    inView_.clear();
    constexpr std::size_t kShownAhead = 8;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        // The entries are read in the drawing order, out of the tree's: asked for ahead.
        if (i + kShownAhead < sorted_.size()) __builtin_prefetch(sorted_[i + kShownAhead]);
        const Shown& shown = *sorted_[i];
        if (!camera.SeesLayer(shown.layer) || (shown.bounds && !shown.bounds->Overlaps(view.visible))) {
            ++stats_.culled;
            continue;
        }
        inView_.push_back(&shown);
        if (shown.picture && !shown.picture->Device()) shown.picture->MakeAheadForShow();
    }
    // A few drawables ahead are asked for from memory while one draws: they lie scattered, and those that
    // the camera passes over are not read.
    constexpr std::size_t kAhead = 4;
    for (std::size_t n = 0; n < inView_.size(); ++n) {
        if (n + kAhead < inView_.size()) {
            // A sprite's drawing reads its picture and colours too, at the end of its fields.
            const char* ahead = reinterpret_cast<const char*>(inView_[n + kAhead]->drawable);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
            __builtin_prefetch(ahead + sizeof(SpriteRenderer) - 1);
        }
        const Shown& shown = *inView_[n];
        const Drawable* drawable = shown.drawable;
        try {
            ++stats_.drawn;
            if (shown.masking != MaskInteraction::none)
                DrawMasked(*drawable, view);
            else if (shown.corners)
                static_cast<const SpriteRenderer*>(drawable)->DrawAt(view, {}, *shown.corners);
            else
                drawable->Draw(view, {});
        } catch (const std::exception& error) {
            Log::Error("{}: {}", drawable->LogName(), error.what());
        }
    }
}

void RenderSystem::DrawMasked(const Drawable& drawable, const WorldView& view) {
    // Masks work with the blend modes that every renderer has, the processor's included. With k the masks'
    // cover (1 - cover for "outside") and a, c the drawable's alpha and colour, the target becomes
    // target * (1 - a k) + c a k: once multiplied by (1 - a) k + (1 - k), then added c a k.
    Renderer& renderer = *view.renderer;
    const auto bounds = drawable.WorldBounds();
    if (!bounds) return;
    const glm::vec2 cornerA = view.ToPixels(bounds->min), cornerB = view.ToPixels(bounds->max);
    const int left = std::max(0, static_cast<int>(std::floor(std::min(cornerA.x, cornerB.x))));
    const int top = std::max(0, static_cast<int>(std::floor(std::min(cornerA.y, cornerB.y))));
    const int right =
        std::min(static_cast<int>(view.targetSize.x), static_cast<int>(std::ceil(std::max(cornerA.x, cornerB.x))));
    const int bottom =
        std::min(static_cast<int>(view.targetSize.y), static_cast<int>(std::ceil(std::max(cornerA.y, cornerB.y))));
    if (right <= left || bottom <= top) return;
    const RectI area{left, top, right - left, bottom - top};

    const int width = static_cast<int>(view.targetSize.x), height = static_cast<int>(view.targetSize.y);
    for (auto& scratch : scratch_)
        if (!scratch || scratch->Width() != width || scratch->Height() != height)
            scratch = Texture::CreateTarget(width, height, false);
    Texture& cover = *scratch_[0];
    Texture& uncover = *scratch_[1];
    Texture& work = *scratch_[2];

    const bool inside = drawable.Masking() == MaskInteraction::inside;
    const Color on = inside ? Color::White() : Color::Black();
    const Color off = inside ? Color::Black() : Color::White();
    const auto drawMasks = [&](Texture& target, Color background, Color shape) {
        renderer.PushTarget(target);
        renderer.PushClip(area);
        renderer.Clear(background);
        for (const SpriteMask* mask : masks_) {
            if (!mask->ActsOn(drawable.Owner())) continue;
            const auto maskBounds = mask->WorldBounds();
            if (maskBounds && maskBounds->Overlaps(*bounds)) mask->DrawShape(view, shape);
        }
        renderer.PopClip();
        renderer.PopTarget();
    };
    const RectF uv{static_cast<float>(area.x) / width, static_cast<float>(area.y) / height,
                   static_cast<float>(area.w) / width, static_cast<float>(area.h) / height};
    const std::array<glm::vec2, 4> corners{glm::vec2(area.x, area.y), glm::vec2(area.x + area.w, area.y),
                                           glm::vec2(area.x + area.w, area.y + area.h),
                                           glm::vec2(area.x, area.y + area.h)};
    const auto lay = [&](const Texture& texture, Blend blend) {
        renderer.DrawQuad(&texture, corners, uv, Color::White(), blend);
    };

    drawMasks(cover, off, on);    // k
    drawMasks(uncover, on, off);  // 1 - k

    renderer.PushTarget(work);
    renderer.PushClip(area);
    renderer.Clear(Color::White());
    drawable.Draw(view, {true, Color::Black()});  // 1 - a
    lay(cover, Blend::multiply);                  // (1 - a) k
    lay(uncover, Blend::add);                     // (1 - a) k + 1 - k
    renderer.PopClip();
    renderer.PopTarget();
    renderer.PushClip(area);
    lay(work, Blend::multiply);
    renderer.PopClip();

    renderer.PushTarget(work);
    renderer.PushClip(area);
    renderer.Clear(Color::Black());
    drawable.Draw(view, {});      // c a
    lay(cover, Blend::multiply);  // c a k
    renderer.PopClip();
    renderer.PopTarget();
    renderer.PushClip(area);
    lay(work, Blend::add);
    renderer.PopClip();
}

}  // namespace engine
