/*
 * Draws weapon icons through a queue worked off by a single task. Enqueue adds a request, Serve
 * takes the rig from the pool and awaits CreateIcon, and the result comes back through lastIcon to
 * the weapon and, if it still fits, the slot. The render picture, the cameras and lastIcon are
 * shared by all requests, so two CreateIcon runs must not overlap. OnCreate has to run first, as
 * it builds the pool and the picture.
 */
#include "inventory/weapon_icons/weapon_sprite_combiner.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/offscreen_picture.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/base_item_slot.h"
#include "model/items/weapon.h"
#include "player/weapon_views/weapon_controller.h"
#include "player/weapon_views/weapon_prefab.h"

namespace greyfen {
namespace {

engine::Ref<WeaponSpriteCombiner>& InstanceRef() {
    static engine::Ref<WeaponSpriteCombiner> instance;
    return instance;
}

/// The picture that a rig's icon is drawn from: what its weapon renderer shows, else its weapon's own.
std::shared_ptr<const engine::Sprite> WeaponPictureOf(const WeaponPrefab& rig) {
    if (const auto* renderer = rig.WeaponSprite.Get(); renderer && renderer->GetSprite()) return renderer->GetSprite();
    return rig.Weapon ? rig.Weapon->DefaultSprite : nullptr;
}

}  // namespace

// Defined here because the unique_ptr member needs the complete OffscreenPicture type, which the
// header only declares.
WeaponSpriteCombiner::WeaponSpriteCombiner() = default;
WeaponSpriteCombiner::~WeaponSpriteCombiner() = default;

WeaponSpriteCombiner* WeaponSpriteCombiner::Instance() { return InstanceRef().Get(); }

// Either service may be absent: without assets the pool stays empty, and without the render system
// icons are drawn with no sorting layers passed.
void WeaponSpriteCombiner::Inject(engine::Container& context) {
    assets = context.TryResolve<engine::AssetStore>();
    render = context.TryResolve<engine::RenderSystem>();
}

void WeaponSpriteCombiner::OnCreate() {
    // A second combiner leaves before it builds anything, and OnDestroy compares the instance so
    // that its removal does not clear the first one.
    if (auto* first = Instance(); first && first != this) {
        Owner().Destroy();
        return;
    }
    InstanceRef() = this;
    if (!Owner().Parent()) Owner().KeepAcrossLoads();

    // The place is stored now because CreateIcon later points WeaponPrefab at the rig being drawn.
    const auto* placeholder = WeaponPrefab.Get();
    position = placeholder ? placeholder->Owner().Position() : Owner().Position();
    // CreateIcon moves and resizes the cameras, so their authored framing is kept for
    // ResetCameras.
    if (const auto* camera = cam64.Get()) {
        defaultCam64Position = camera->Owner().LocalPosition();
        defaultCam64SizeOrtSize = camera->OrthographicSize();
    }
    if (const auto* camera = cam80.Get()) {
        defaultCam80Position = camera->Owner().LocalPosition();
        defaultCam80SizeOrtSize = camera->OrthographicSize();
    }
    if (const auto* camera = cam112.Get()) {
        defaultCam112Position = camera->Owner().LocalPosition();
        defaultCam112SizeOrtSize = camera->OrthographicSize();
    }

    if (assets) weaponsPrefabs = WeaponController::LoadWeaponPrefabs(*assets, kIconPrefabsFolder);
    renderTexture = std::make_unique<engine::OffscreenPicture>(64, 64);
    for (const auto& source : weaponsPrefabs) {
        engine::SceneObject& copy = engine::Instantiate(*source, Owner(), position);
        copy.SetActive(false);
        auto* rig = copy.GetComponent<::greyfen::WeaponPrefab>();
        if (!rig || !rig->Weapon) {
            engine::Log::Error("[WeaponSpriteCombiner] {} holds no weapon rig", source->path);
            copy.Destroy();
            continue;
        }
        // The key must equal the itemName of the weapons asked for later. If two templates share a
        // name, the later one takes the entry.
        weaponsPrefabsPool[rig->Weapon->itemName] = rig;
    }
}

void WeaponSpriteCombiner::OnDestroy() {
    if (Instance() == this) InstanceRef() = nullptr;
    // Whoever waits for an icon is let go: none will be made.
    for (auto& request : queue) *request.done = true;
    queue.clear();
}

// Width 80 gets cam80 and 112 gets cam112. Widths that fit no range, such as 48 or 70, fall
// through to cam64.
engine::Camera* WeaponSpriteCombiner::CameraFor(int width) {
    if (width == 64) return cam64.Get();
    if (width >= 72 && width < 100) return cam80.Get();
    if (width >= 100) return cam112.Get();
    return cam64.Get();
}

void WeaponSpriteCombiner::ResetCameras() {
    auto reset = [](engine::Camera* camera, glm::vec2 place, float size) {
        if (!camera) return;
        camera->Owner().SetLocalPosition(place);
        camera->SetOrthographicSize(size);
    };
    reset(cam64.Get(), defaultCam64Position, defaultCam64SizeOrtSize);
    reset(cam80.Get(), defaultCam80Position, defaultCam80SizeOrtSize);
    reset(cam112.Get(), defaultCam112Position, defaultCam112SizeOrtSize);
}

::greyfen::WeaponPrefab* WeaponSpriteCombiner::CreatePrefabByName(const Weapon& weapon) {
    const auto found = weaponsPrefabsPool.find(weapon.itemName);
    if (found == weaponsPrefabsPool.end()) return nullptr;
    auto* rig = found->second.Get();
    if (!rig) return nullptr;
    // Both module pictures are set on every request, because one pooled rig serves all weapons
    // with this itemName and may still show the previous one's modules.
    rig->ShowSight(SightPictureOf(weapon));
    rig->ShowLauncher(LauncherPictureOf(weapon));
    rig->Owner().SetActive(true);
    return rig;
}

engine::Routine WeaponSpriteCombiner::CreateIcon(::greyfen::WeaponPrefab& rig) {
    co_await engine::EndOfFrame();
    engine::Ref<::greyfen::WeaponPrefab> held = &rig;
    rig.Owner().SetPosition(position);
    rig.Owner().SetLocalScale({1, 1});
    const auto picture = WeaponPictureOf(rig);
    if (!picture || picture->rect.w <= 0) {
        engine::Log::Warning("[WeaponSpriteCombiner] {} has no picture to draw", rig.ID);
        co_return;
    }
    const int width = picture->rect.w;
    // Scales pixelsPerUnit for narrow pictures: one 32 pixels wide at 100 per unit gets a factor
    // of 2 and ends at 200. From 72 pixels up the factor is reset to 1 below.
    float coef = 64.0f / static_cast<float>(width);
    WeaponPrefab = &rig;
    rig.Owner().SetActive(true);
    renderTexture->Resize(width, width);

    co_await engine::EndOfFrame();
    // The rig may have been destroyed during the wait, so the reference is tested before it is
    // touched again.
    if (!held) co_return;
    engine::Camera* camera = CameraFor(width);
    if (width >= 72) coef = 1;
    if (!camera) {
        engine::Log::Warning("[WeaponSpriteCombiner] no camera frames a picture {} pixels wide", width);
        co_return;
    }
    // The camera frames the weapon's picture whole, one pixel of it to one pixel of the icon.
    const glm::vec2 size = glm::vec2(picture->rect.w, picture->rect.h) / picture->pixelsPerUnit;
    const glm::vec2 pivot = rig.Owner().Position();
    // The pivot is a fraction of the picture, so its distance from 0.5 gives the way to the
    // centre. A picture 0.8 units wide with pivot x 0.25 has its middle 0.2 units to the right of
    // the rig.
    const glm::vec2 middle = pivot + (glm::vec2(0.5f) - picture->pivot) * size;
    camera->Owner().SetPosition(middle);
    // An 80 pixel picture at 100 per unit is 0.8 wide, so the size is 0.4; the square target then
    // shows 0.8 units on 80 pixels.
    camera->SetOrthographicSize(size.x / 2);
    renderTexture->Draw(*camera, rig.Owner(), render ? &render->GetSortingLayers() : nullptr);
    ResetCameras();

    const engine::Image drawn = renderTexture->Read();
    std::string error;
    auto decoded = engine::DecodePng(engine::EncodePng(drawn), {}, &error);
    if (!decoded) {
        engine::Log::Error("[WeaponSpriteCombiner] the icon of {} cannot be made: {}", rig.ID, error);
        // Like the earlier exits, this leaves lastIcon null, and Serve then keeps the weapon's
        // present icon.
        co_return;
    }
    auto texture = std::make_shared<engine::Texture>(std::move(*decoded), /*smooth=*/false);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "WeaponScreenshot";
    sprite->rect = {0, 0, texture->Width(), texture->Height()};
    sprite->texture = std::move(texture);
    sprite->pivot = picture->pivot;
    sprite->pixelsPerUnit = picture->pixelsPerUnit * coef;
    // Must precede the next line, which moves the sprite away.
    lastIcon = sprite;
    if (auto* shown = CombinedSprite.Get()) shown->SetSprite(std::move(sprite));
}

// The returned flag is shared with the queued request and turns true once that request is
// finished, with or without an icon. A null weapon is finished at once.
std::shared_ptr<bool> WeaponSpriteCombiner::Enqueue(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot) {
    auto done = std::make_shared<bool>(false);
    if (!weapon) {
        *done = true;
        return done;
    }
    queue.push_back({std::move(weapon), itemSlot, done});
    // A running Serve picks up the new request itself; a second task would draw into the same
    // picture.
    if (!serving) {
        serving = true;
        StartTask(Serve());
    }
    return done;
}

engine::Task<> WeaponSpriteCombiner::Serve() {
    // One request at a time: they share the picture and the display sprite.
    while (!queue.empty()) {
        // Copied because the queue can be cleared while CreateIcon waits. The entry stays at the
        // front meanwhile, so PendingRequests still counts it.
        Request request = queue.front();
        if (auto* rig = CreatePrefabByName(*request.weapon)) {
            engine::Ref<::greyfen::WeaponPrefab> held = rig;
            // Cleared so that a failed drawing cannot hand this weapon the previous one's icon.
            lastIcon = nullptr;
            co_await CreateIcon(*rig);
            if (lastIcon) {
                request.weapon->icon = lastIcon;
                // The slot may hold something else by now: only a slot that still holds this weapon shows it.
                if (auto* slot = request.slot.Get(); slot && slot->GetItem() == request.weapon)
                    slot->SetItem(request.weapon);
            }
            if (auto* still = held.Get()) still->Owner().SetActive(false);
        }
        // OnDestroy may have emptied the queue during the wait, and popping an empty deque is
        // undefined.
        if (!queue.empty()) queue.pop_front();
        *request.done = true;
    }
    // Nothing is awaited between the last queue test and this line, so no request can slip in
    // unserved.
    serving = false;
}

void WeaponSpriteCombiner::StartChangeIconRoutine(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot) {
    Enqueue(std::move(weapon), itemSlot);
}

// Checks the flag once a frame. It also ends when no icon could be made or the combiner is
// destroyed, so the end does not prove a new icon.
engine::Routine WeaponSpriteCombiner::ChangeIconRoutine(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot) {
    const auto done = Enqueue(std::move(weapon), itemSlot);
    while (!*done) co_await engine::NextFrame();
}

// Joins the same queue as the other requests, with no priority.
void WeaponSpriteCombiner::StartChangeIconRoutineAtStart(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot) {
    Enqueue(std::move(weapon), itemSlot);
}

engine::Routine WeaponSpriteCombiner::ChangeIconAtStartRoutine(std::shared_ptr<Weapon> weapon, BaseItemSlot* itemSlot) {
    const auto done = Enqueue(std::move(weapon), itemSlot);
    while (!*done) co_await engine::NextFrame();
}

// The cameras are required, while a missing WeaponPrefab only makes the combiner's own place the
// drawing place.
void WeaponSpriteCombiner::Describe(engine::Schema<WeaponSpriteCombiner>& schema) {
    schema.Optional("WeaponPrefab", &WeaponSpriteCombiner::WeaponPrefab);
    schema.Optional("CombinedSprite", &WeaponSpriteCombiner::CombinedSprite);
    schema.Required("cam64", &WeaponSpriteCombiner::cam64);
    schema.Required("cam80", &WeaponSpriteCombiner::cam80);
    schema.Required("cam112", &WeaponSpriteCombiner::cam112);
}

}  // namespace greyfen
