/*
 * Runs the world map window and the mini-map. When the map opens, its parts wait different times
 * so that each finds the work of the one before: buttons are named and the current sector found
 * after 50 ms, visited sectors are uncovered and the view centred after 100 ms, and pictures
 * follow their buttons after 150 ms. CurrentSector, set by the button container, is the shared
 * state that the marker and the centring read. The mini-map parts work apart from this: the
 * container restores the stored choice at start, while camera and night tint are brought up to
 * date in each LateUpdate.
 */
#include "world/travel/world_map.h"

#include "core/saves/load_resources.h"
#include "core/text/localize.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/passage.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace greyfen {

// --- Buttons -------------------------------------------------------------------------------------------------

void SectorButtonManager::OnEnable() { StartRoutine(RebuildLater()); }

// The shortest of the opening waits. It has to stay below the 100 ms of SectorButton and
// ScrollCentering, which need the names and the current sector set here.
engine::Routine SectorButtonManager::RebuildLater() {
    co_await engine::Milliseconds(50);
    Rebuild();
}

// Starts from an empty list and no current sector, so it can run again at each opening without
// keeping old entries.
void SectorButtonManager::Rebuild() {
    sectorButtons.clear();
    CurrentSector = nullptr;
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    const std::string current = manager && manager->CurrentLocation ? manager->CurrentLocation->namekey : std::string();
    for (SectorButton* button : Owner().GetComponentsInChildren<SectorButton>(true)) {
        // The number is the list's size before this button is added: the first becomes Sector_0,
        // the third Sector_2. The order of the children therefore decides which sector a button
        // stands for, and moving one renames those after it.
        button->SectorName = "Sector_" + std::to_string(sectorButtons.size());
        button->Owner().SetName(button->SectorName);
        sectorButtons.emplace_back(button);
        if (!current.empty() && button->SectorName == current) {
            // Only the current button gets its rectangle here, so code that uses RectTransform
            // must test it first.
            button->RectTransform = button->Owner().GetComponent<engine::UiRect>();
            CurrentSector = button;
        }
    }
    if (playerInMap) {
        // The marker is shown even when no button matches the current location; it then keeps the
        // position it had.
        playerInMap->Owner().SetActive(true);
        if (CurrentSector && CurrentSector->RectTransform) playerInMap->SetPosition(*CurrentSector->RectTransform);
    }
    // The panel beside the map tells where the player stands until another sector is tapped.
    if (CurrentSector && SectorInfo) SectorInfo->Show(CurrentSector->SectorName);
}

void SectorButton::Start() {
    // The search begins at the parent, and a button without one is left with neither manager nor
    // panel.
    SectorManager = Owner().Parent() ? Owner().Parent()->GetComponentInParent<SectorButtonManager>() : nullptr;
    sectorInfo = SectorManager ? SectorManager->SectorInfo : engine::Ref<SectorInfo>();
}

void SectorButton::OnEnable() { StartRoutine(UpdateLater()); }

engine::Routine SectorButton::UpdateLater() {
    co_await engine::Milliseconds(100);
    UpdateVisited();
}

// Compares in the "Sector_4" form that Rebuild assigns, so it must run after the naming. It only
// ever removes the grey cover and never puts it back.
void SectorButton::UpdateVisited() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats || !GrayImage) return;
    for (const std::string& visited : stats->VisitedLocations)
        if (visited == SectorName) GrayImage->SetActive(false);
}

void SectorButton::OpenSectorInfo() {
    SectorInfo* panel = sectorInfo.Get();
    // The reference taken in Start may be empty, so the manager is asked again at the moment of
    // the tap.
    if (!panel && SectorManager) panel = SectorManager->SectorInfo.Get();
    if (panel) panel->Show(SectorName);
}

// Text keys use the name without underscores: "Sector_14" becomes "Sector14", which gives
// "Location.Sector14" for the name and "Location.Sector14.Description" for the text below it.
void SectorInfo::Show(const std::string& sectorName) {
    Owner().SetActive(true);
    std::string scene = sectorName;
    std::erase(scene, '_');
    if (SectorNameText) SectorNameText->SetText(NameOf(scene));
    if (SectorInfoText) SectorInfoText->SetText(DescriptionOf(scene));
}

std::string SectorInfo::NameOf(const std::string& sceneName) {
    const std::string key = "Location." + sceneName;
    // The key is tested first, so a sector without an entry shows the text for an unknown place.
    return L::Localize(L::Has(key) ? key : "Location.Unknown");
}

std::string SectorInfo::DescriptionOf(const std::string& sceneName) {
    const std::string key = "Location." + sceneName + ".Description";
    return L::Localize(L::Has(key) ? key : "DescWords.NoDescription");
}

void MapLocationImage::OnEnable() { StartRoutine(UpdateLater()); }

engine::Routine MapLocationImage::UpdateLater() {
    // Waits longer than SectorButton's 100 ms, because the picture reads the state of the grey
    // cover that UpdateVisited may just have changed.
    co_await engine::Milliseconds(150);
    UpdateShown();
}

void MapLocationImage::UpdateShown() {
    if (!image || !sectorButton || !sectorButton->GrayImage) return;
    image->SetEnabled(!sectorButton->GrayImage->ActiveSelf());
}

// --- Marker and centring ---------------------------------------------------------------------------------------

void PlayerInMap::Start() {
    if (!textName) return;
    const auto record = LoadResources::CurrentSessionData();
    // Without a session record the marker reads "[]".
    textName->SetText("[" + (record ? record->CharacterName : std::string()) + "]");
}

// Uses the current sector of the last Rebuild; when there is none yet, Rebuild places the marker
// itself.
void PlayerInMap::OnEnable() {
    if (SectorButtonManager && SectorButtonManager->CurrentSector && SectorButtonManager->CurrentSector->RectTransform)
        SetPosition(*SectorButtonManager->CurrentSector->RectTransform);
}

// z is only kept in coordinates; the object is moved in x and y, through its rectangle where it
// has one.
void PlayerInMap::SetPosition(float x, float y, float z) {
    coordinates = {x, y, z};
    if (auto* rect = Owner().GetComponent<engine::UiRect>())
        rect->SetPosition({x, y});
    else
        Owner().SetLocalPosition({x, y});
}

void PlayerInMap::SetPosition(const engine::UiRect& rect) { SetPosition(rect.Position().x, rect.Position().y, 0); }

void ScrollCentering::OnEnable() { StartRoutine(CenterLater()); }

engine::Routine ScrollCentering::CenterLater() {
    co_await engine::Milliseconds(100);
    OnClickCenterMap();
}

std::optional<glm::vec2> ScrollCentering::Target() const {
    if (!viewportPosition || !scrollRectTransform || !sectorButtonManager) return std::nullopt;
    const SectorButton* current = sectorButtonManager->CurrentSector.Get();
    if (!current || !current->RectTransform) return std::nullopt;
    // The content moves opposite to the sector's offset: with the viewport at (10, 0) and the
    // sector at (200, -50), the target is (-210, 50).
    return -(viewportPosition->Position() + current->RectTransform->Position());
}

// The layout runs first, because Target reads positions that it may still change.
void ScrollCentering::OnClickCenterMap() {
    if (engine::Engine::Exists())
        if (auto* ui = engine::Engine::Current().GetSystem<engine::UiSystem>()) ui->Layout();
    if (const auto target = Target()) StartRoutine(MoveTo(*target));
}

engine::Routine ScrollCentering::MoveTo(glm::vec2 target) {
    // The rectangle is tested at each step since it may vanish while the routine waits, and the
    // step limit ends the movement even if the target is never reached.
    for (int step = 0; step < kSteps && scrollRectTransform; ++step) {
        const float reach = kSpeed * engine::Engine::Current().GetTime().deltaTime;
        const glm::vec2 from = scrollRectTransform->Position();
        const glm::vec2 way = target - from;
        const float length = glm::length(way);
        // A last stretch shorter than one step lands exactly on the target instead of passing it.
        // With a deltaTime of 0.02 the reach is 26, so a distance of 100 shrinks to 74, 48 and 22,
        // and the fourth step arrives.
        scrollRectTransform->SetPosition(length <= reach || length == 0 ? target : from + way / length * reach);
        co_await engine::Seconds(0.01f);
    }
}

// --- The map window ----------------------------------------------------------------------------------------------

void MapScript::Start() {
    if (!playerInMap) return;
    playerImage_ = playerInMap->GetComponent<engine::UiImage>();
    // The first image on the marker or below it: the marker's own where it has one, so that a halo below it
    // keeps its own faintness.
    radiusImage_ = playerInMap->GetComponentInChildren<engine::UiImage>(true);
    playerText_ = playerInMap->GetComponentInChildren<engine::UiText>(true);
}

// The marker's references are filled in Start, so a call before it reaches only the map image and
// the content. Where marker and radius are the same image, it is simply given the same value
// twice.
void MapScript::SetMapOpacity(float opacity) {
    travel::SetAlpha(mapImage.Get(), opacity);
    if (engine::UiGroupAlpha* content = mapContent.Get()) content->SetAlpha(opacity);
    travel::SetAlpha(playerImage_.Get(), opacity);
    travel::SetAlpha(radiusImage_.Get(), opacity);
    travel::SetAlpha(playerText_.Get(), opacity);
}

void MapScript::HoldMap(bool held) {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character || !character->PlayerAnimation) return;
    const engine::RoomService* rooms = engine::RoomService::Find();
    // In a room only the player's own character may be changed; outside a room ownership is not
    // asked.
    if (rooms && rooms->InRoom() && !character->IsMine()) return;
    if (held)
        character->PlayerAnimation->SetGlobalMapTrue();
    else
        character->PlayerAnimation->SetGlobalMapFalse();
}

void MapScript::OnEnable() { HoldMap(true); }
void MapScript::OnDisable() { HoldMap(false); }

void MapScaling::Zoom(glm::vec2 previous0, glm::vec2 current0, glm::vec2 previous1, glm::vec2 current1) {
    engine::SceneObject* target = map && map->map ? map->map.Get() : nullptr;
    if (target) {
        const float before = glm::length(previous0 - previous1);
        const float now = glm::length(current0 - current1);
        // The step is the fingers' movement relative to each other, so two fingers sliding in
        // parallel do not zoom. If each moves 5 units outwards from a distance of 100, the
        // relative movement is 10, and a speed of 0.1 adds 1 to the scale.
        const float step = glm::length((current0 - previous0) - (current1 - previous1)) * zoomModifierSpeed;
        glm::vec2 scale = target->LocalScale();
        if (now < before) scale -= glm::vec2(step);
        if (now > before) scale += glm::vec2(step);
        target->SetLocalScale(scale);
    }
    Clamp();
}

void MapScaling::Clamp() {
    engine::SceneObject* target = map && map->map ? map->map.Get() : nullptr;
    if (!target) return;
    glm::vec2 scale = target->LocalScale();
    // One axis past a limit resets both, which keeps the map's proportions equal.
    if (scale.x > MaxZoom || scale.y > MaxZoom) scale = glm::vec2(MaxZoom);
    if (scale.x < MinZoom || scale.y < MinZoom) scale = glm::vec2(MinZoom);
    target->SetLocalScale(scale);
}

// Zooms only with exactly two touches down, leaving the mouse out; with any other number just the
// limits are applied.
void MapScaling::Update() {
    const auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    std::vector<engine::Finger> touches;
    if (input)
        for (const engine::Finger& finger : input->Fingers())
            if (finger.id != engine::kMouseFinger && finger.down) touches.push_back(finger);
    // In canvas units, not window pixels: the same pinch zooms alike in a small window and on a large screen.
    if (touches.size() == 2) {
        // A finger without a stored position counts as not having moved, so a new touch does not
        // make the map jump.
        const auto before = [&](const engine::Finger& finger) {
            const auto found = last_.find(finger.id);
            return found == last_.end() ? finger.canvasPosition : found->second;
        };
        Zoom(before(touches[0]), touches[0].canvasPosition, before(touches[1]), touches[1].canvasPosition);
    } else {
        Clamp();
    }
    // Rebuilt from this frame's touches, so a lifted finger is forgotten and its id starts afresh
    // if it returns.
    last_.clear();
    for (const engine::Finger& finger : touches) last_[finger.id] = finger.canvasPosition;
}

// --- Mini-map ------------------------------------------------------------------------------------------------------

void MiniMapContainer::Inject(engine::Container& context) { settings_ = context.TryResolve<engine::SettingsStore>(); }

void MiniMapContainer::Start() {
    // With no stored choice the mini-map starts closed, and CloseMiniMap stores that as 0 when
    // settings exist. A stored value other than 0 or 1 leaves both objects as they are.
    if (!settings_ || !settings_->HasKey(kKey)) {
        CloseMiniMap();
        return;
    }
    const int stored = settings_->GetInt(kKey, 0);
    if (stored == 0) CloseMiniMap();
    if (stored == 1) OpenMiniMap();
}

void MiniMapContainer::Show(bool shown) {
    if (miniMapCamera) miniMapCamera->SetActive(shown);
    if (miniMap) miniMap->SetActive(shown);
}

void MiniMapContainer::OpenMiniMap() {
    Show(true);
    // Stored at once, so the next Start restores it; without settings the mini-map still opens,
    // but the choice is not kept.
    if (settings_) settings_->SetInt(kKey, 1);
}

void MiniMapContainer::CloseMiniMap() {
    Show(false);
    if (settings_) settings_->SetInt(kKey, 0);
}

void MiniMapCamera::Track() {
    if (!camera) return;
    Character* character = PlayerFactory::LocalCharacter();
    if (!character) return;
    // Attaching and jumping happen only when the local character differs from the followed one,
    // for example after it was replaced. While there is no local character the camera keeps its
    // last target.
    if (camera->FollowTarget().Get() != &character->Owner()) {
        camera->Follow(&character->Owner());
        camera->Owner().SetPosition(character->Owner().Position());
    }
}

void MiniMapNight::OnCreate() {
    if (!filter) filter = Owner().GetComponent<engine::UiImage>();
}

void MiniMapNight::Follow() {
    engine::UiImage* own = filter.Get();
    if (!own) return;
    const engine::UiImage* world = worldFilter.Get();
    // The world's tint must be enabled and its object active in the hierarchy; a missing one
    // counts as day.
    const bool night = world && world->Enabled() && world->Owner().ActiveInHierarchy();
    // Runs each frame, so the image is written to only when the state really changes.
    if (own->Enabled() != night) own->SetEnabled(night);
}

}  // namespace greyfen
