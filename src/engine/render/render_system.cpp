#include "engine/render/render_system.h"

#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace engine {
namespace {

/// What a component is to drawing.
constexpr unsigned kNothing = 0, kDrawable = 1, kCamera = 2, kMask = 4, kGroup = 8, kSprite = 16;

constexpr unsigned kKnown = 32;

/// Asked once for each component class and kept for the thread by the class's index: every drawn component of
/// every shown object is asked each frame. Components that drawing does not collect are nothing without asking.
unsigned RoleOf(Component& component) {
    if (!(component.Kinds() & Component::kDrawnKind)) return kNothing;
    thread_local std::vector<std::uint8_t> roles;
    const std::uint32_t index = component.ClassIndex();
    if (index >= roles.size()) roles.resize(index + 1, 0);
    if (!(roles[index] & kKnown))
        roles[index] = static_cast<std::uint8_t>(kKnown | (dynamic_cast<Drawable*>(&component) ? kDrawable : kNothing) |
                                                 (dynamic_cast<Camera*>(&component) ? kCamera : kNothing) |
                                                 (dynamic_cast<SpriteMask*>(&component) ? kMask : kNothing) |
                                                 (dynamic_cast<SortingGroup*>(&component) ? kGroup : kNothing) |
                                                 (dynamic_cast<SpriteRenderer*>(&component) ? kSprite : kNothing));
    return roles[index] & ~kKnown;
}

}  // namespace

namespace {

std::uint64_t NewLayersNumber() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

RenderSystem::RenderSystem(RenderOptions options) : display_(Display::Open(options)), layersNumber_(NewLayersNumber()) {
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

RenderSystem::~RenderSystem() = default;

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
    for (std::size_t i = 0; i < usedLists_; ++i) lists_[i].clear();
    if (lists_.empty()) lists_.emplace_back();
    usedLists_ = 1;
    sorted_.clear();
    cameras_.clear();
    masks_.clear();
    if (!Engine::Exists()) return;
    SceneManager& scenes = Engine::Current().Scenes();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        Scene& scene = scenes.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) CollectObject(scene.Root(r), 0);
    }
    Flatten(0);
}

void RenderSystem::CollectObject(SceneObject& object, int list) {
    if (!object.ActiveInHierarchy() || object.Destroying() || !object.Holds(Component::kDrawnKind)) return;
    const std::size_t count = object.HoldsOwn(Component::kDrawnKind) ? object.ComponentCount() : 0;
    roles_.resize(count);
    for (std::size_t i = 0; i < count; ++i) roles_[i] = RoleOf(object.ComponentAt(i));
    for (std::size_t i = 0; i < count; ++i) {
        if (!(roles_[i] & kGroup)) continue;
        auto& group = static_cast<SortingGroup&>(object.ComponentAt(i));
        if (!group.ActiveAndEnabled()) continue;
        const int inner = static_cast<int>(usedLists_++);
        if (lists_.size() < usedLists_) lists_.emplace_back();
        lists_[list].push_back({nullptr, LayerIndex(group.SortingLayerKept()), group.SortingOrder(), inner, false,
                                static_cast<int>(lists_[list].size())});
        list = inner;
        break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!(roles_[i] & (kDrawable | kCamera | kMask))) continue;
        Component& component = object.ComponentAt(i);
        if (!component.ActiveAndEnabled() || component.Destroying()) continue;
        if (roles_[i] & kDrawable) {
            auto& drawable = static_cast<Drawable&>(component);
            const bool sprite = roles_[i] & kSprite;
            lists_[list].push_back({&drawable, LayerIndex(drawable.SortingLayerKept()), drawable.OrderInLayer(), -1,
                                    sprite, static_cast<int>(lists_[list].size())});
        } else if (roles_[i] & kCamera) {
            cameras_.push_back(&static_cast<Camera&>(component));
        } else {
            masks_.push_back(&static_cast<SpriteMask&>(component));
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectObject(object.Child(i), list);
}

void RenderSystem::Flatten(int list) {
    auto& items = lists_[list];
    // Equal layer and order keep the tree order in which they were collected: by their places, which every
    // item has its own of, so that the sort needs no room of its own as a stable one would each frame.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.place < b.place;
    });
    for (std::size_t i = 0; i < lists_[list].size(); ++i) {
        const Item item = lists_[list][i];
        if (!item.drawable) {
            Flatten(item.group);
            continue;
        }
        // The bounds are the same for every camera of the frame: worked out once.
        try {
            const auto* sprite = item.sprite ? static_cast<const SpriteRenderer*>(item.drawable) : nullptr;
            const Texture* picture = sprite && sprite->GetSprite() ? sprite->GetSprite()->texture.get() : nullptr;
            if (picture && picture->Device()) picture = nullptr;
            sorted_.push_back({item.drawable, item.drawable->WorldBounds(), picture, item.drawable->Owner().Layer()});
        } catch (const std::exception& error) {
            Log::Error("{}: {}", item.drawable->LogName(), error.what());
        }
    }
}

void RenderSystem::Draw() {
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
}

void RenderSystem::RenderNow(Camera& camera) {
    if (!camera.TargetTexture()) return;
    Collect();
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
    // The pictures of the sprites in view that the device does not hold yet start decoding side by side on
    // workers, rather than one after another as the drawing below reaches them.
    for (const Shown& shown : sorted_) {
        if (!shown.picture || shown.picture->Device() || !camera.SeesLayer(shown.layer)) continue;
        if (!shown.bounds || shown.bounds->Overlaps(view.visible)) shown.picture->MakeAheadForShow();
    }
    for (const Shown& shown : sorted_) {
        const Drawable* drawable = shown.drawable;
        if (!camera.SeesLayer(shown.layer)) {
            ++stats_.culled;
            continue;
        }
        try {
            const auto& bounds = shown.bounds;
            if (bounds && !bounds->Overlaps(view.visible)) {
                ++stats_.culled;
                continue;
            }
            ++stats_.drawn;
            if (drawable->Masking() == MaskInteraction::none)
                drawable->Draw(view, {});
            else
                DrawMasked(*drawable, view);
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
