#pragma once

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}  // namespace engine

namespace greyfen {

class PlayerInMap;
class SectorButton;
class SectorInfo;

/// The world map's button container: its sector buttons are named by their order, "Sector_0" on; the one of
/// the current location becomes the current sector, where the player's marker stands.
class SectorButtonManager final : public engine::Component {
public:
    static void Describe(engine::Schema<SectorButtonManager>& schema) {
        schema.Optional("SectorInfo", &SectorButtonManager::SectorInfo);
        schema.Optional("playerInMap", &SectorButtonManager::playerInMap);
    }

    std::vector<engine::Ref<SectorButton>> sectorButtons;
    engine::Ref<::greyfen::SectorInfo> SectorInfo;
    engine::Ref<SectorButton> CurrentSector;
    engine::Ref<PlayerInMap> playerInMap;

    /// Names the buttons, finds the current sector and shows the marker, and the current sector's panel.
    void Rebuild();

protected:
    void OnEnable() override;

private:
    engine::Routine RebuildLater();
};

/// One sector of the world map: grey until the player has been there; a tap shows its name and description.
class SectorButton final : public engine::Component {
public:
    static void Describe(engine::Schema<SectorButton>& schema) {
        schema.Optional("GrayImage", &SectorButton::GrayImage);
        schema.Action("OpenSectorInfo", &SectorButton::OpenSectorInfo);
    }

    std::string SectorName;
    engine::Ref<engine::SceneObject> GrayImage;
    engine::Ref<engine::UiRect> RectTransform;
    engine::Ref<SectorButtonManager> SectorManager;
    engine::Ref<SectorInfo> sectorInfo;

    /// Uncovers the button when the player has visited its sector.
    void UpdateVisited();
    /// Shows the sector panel with this sector's name and description.
    void OpenSectorInfo();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine UpdateLater();
};

/// A sector's picture on the map, shown once its button is uncovered.
class MapLocationImage final : public engine::Component {
public:
    static void Describe(engine::Schema<MapLocationImage>& schema) {
        schema.Optional("image", &MapLocationImage::image);
        schema.Optional("sectorButton", &MapLocationImage::sectorButton);
    }

    engine::Ref<engine::UiImage> image;
    engine::Ref<SectorButton> sectorButton;

    void UpdateShown();

protected:
    void OnEnable() override;

private:
    engine::Routine UpdateLater();
};

/// The map's sector panel.
class SectorInfo final : public engine::Component {
public:
    static void Describe(engine::Schema<SectorInfo>& schema) {
        schema.Optional("SectorNameText", &SectorInfo::SectorNameText);
        schema.Optional("SectorInfoText", &SectorInfo::SectorInfoText);
    }

    engine::Ref<engine::UiText> SectorNameText;
    engine::Ref<engine::UiText> SectorInfoText;

    /// Shows the panel with the name and description of a sector ("Sector_14").
    void Show(const std::string& sectorName);
    /// The shown texts of a sector's scene name: its name and description, or the stand-ins for missing ones.
    static std::string NameOf(const std::string& sceneName);
    static std::string DescriptionOf(const std::string& sceneName);
};

/// The player's marker on the world map: "[name]" over the current sector.
class PlayerInMap final : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerInMap>& schema) {
        schema.Optional("textName", &PlayerInMap::textName);
        schema.Optional("SectorButtonManager", &PlayerInMap::SectorButtonManager);
    }

    engine::Ref<engine::UiText> textName;
    glm::vec3 coordinates{0, 0, 0};
    engine::Ref<::greyfen::SectorButtonManager> SectorButtonManager;

    void SetPosition(float x, float y, float z);
    void SetPosition(const engine::UiRect& rect);

protected:
    void Start() override;
    void OnEnable() override;
};

/// Moves the map's content so that the current sector stands in the middle of the view.
class ScrollCentering final : public engine::Component {
public:
    static void Describe(engine::Schema<ScrollCentering>& schema) {
        schema.Optional("scrollRectTransform", &ScrollCentering::scrollRectTransform);
        schema.Optional("viewportPosition", &ScrollCentering::viewportPosition);
        schema.Optional("sectorButtonManager", &ScrollCentering::sectorButtonManager);
        schema.Action("OnClickCenterMap", &ScrollCentering::OnClickCenterMap);
    }

    static constexpr float kSpeed = 1300;
    static constexpr int kSteps = 100;

    engine::Ref<engine::UiRect> scrollRectTransform;
    engine::Ref<engine::UiRect> viewportPosition;
    engine::Ref<SectorButtonManager> sectorButtonManager;

    void OnClickCenterMap();
    /// Where the content goes: minus the viewport's and the current sector's positions; nothing without them.
    std::optional<glm::vec2> Target() const;

protected:
    void OnEnable() override;

private:
    engine::Routine CenterLater();
    engine::Routine MoveTo(glm::vec2 target);
};

/// The world map window: its opacity, and the character holding the map while it is open.
class MapScript final : public engine::Component {
public:
    static void Describe(engine::Schema<MapScript>& schema) {
        schema.Optional("map", &MapScript::map);
        schema.Optional("mapImage", &MapScript::mapImage);
        schema.Optional("mapContent", &MapScript::mapContent);
        schema.Optional("playerInMap", &MapScript::playerInMap);
        schema.Action("SetMapOpacity", &MapScript::SetMapOpacity);
        schema.Action("ChangeScale", &MapScript::ChangeScale);
    }

    engine::Ref<engine::SceneObject> map;
    engine::Ref<engine::UiImage> mapImage;
    /// What the map shows (its ground, routes, pictures, covers and numbers), faded as one with the map image.
    engine::Ref<engine::UiGroupAlpha> mapContent;
    engine::Ref<engine::SceneObject> playerInMap;

    /// The alpha of the map and its content, the marker, its radius and its text; their colours stay.
    void SetMapOpacity(float opacity);
    void ChangeScale() {}

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HoldMap(bool held);

    engine::Ref<engine::UiImage> playerImage_;
    engine::Ref<engine::UiImage> radiusImage_;
    engine::Ref<engine::UiText> playerText_;
};

/// Two-finger zoom of the map.
class MapScaling final : public engine::Component {
public:
    static void Describe(engine::Schema<MapScaling>& schema) {
        schema.Optional("map", &MapScaling::map);
        schema.Optional("MaxZoom", &MapScaling::MaxZoom);
        schema.Optional("MinZoom", &MapScaling::MinZoom);
        schema.Optional("zoomModifierSpeed", &MapScaling::zoomModifierSpeed);
    }

    engine::Ref<MapScript> map;
    float MaxZoom = 1;
    float MinZoom = 2;
    float zoomModifierSpeed = 0.1f;

    /// One frame's zoom for two fingers at their previous and current positions (canvas units), then the limits.
    void Zoom(glm::vec2 previous0, glm::vec2 current0, glm::vec2 previous1, glm::vec2 current1);
    /// The limits alone.
    void Clamp();

protected:
    void Update() override;

private:
    std::map<engine::FingerId, glm::vec2> last_;
};

/// The mini-map and its camera, opened and closed together; the choice is kept in the settings.
class MiniMapContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<MiniMapContainer>& schema) {
        schema.Optional("miniMap", &MiniMapContainer::miniMap);
        schema.Optional("miniMapCamera", &MiniMapContainer::miniMapCamera);
        schema.Action("OpenMiniMap", &MiniMapContainer::OpenMiniMap);
        schema.Action("CloseMiniMap", &MiniMapContainer::CloseMiniMap);
    }

    static constexpr const char* kKey = "IsMiniMapOpen";

    engine::Ref<engine::SceneObject> miniMap;
    engine::Ref<engine::SceneObject> miniMapCamera;

    void OpenMiniMap();
    void CloseMiniMap();

protected:
    void Inject(engine::Container& context) override;
    void Start() override;

private:
    void Show(bool shown);
    engine::SettingsStore* settings_ = nullptr;
};

/// The mini-map's camera: it keeps over the local character, whichever character that is at the moment. Shown
/// only while the mini-map is open, so that nothing is drawn for it while it is closed.
class MiniMapCamera final : public engine::Component {
public:
    static void Describe(engine::Schema<MiniMapCamera>& schema) { schema.Required("camera", &MiniMapCamera::camera); }

    engine::Ref<engine::Camera> camera;

protected:
    void OnEnable() override { Track(); }
    void LateUpdate() override { Track(); }

private:
    void Track();
};

/// The night over the mini-map: its tint is shown exactly while the world's night tint is, which the game clock
/// switches, so that the small view darkens with the big one.
class MiniMapNight final : public engine::Component {
public:
    static void Describe(engine::Schema<MiniMapNight>& schema) {
        schema.Required("worldFilter", &MiniMapNight::worldFilter);
        schema.Optional("filter", &MiniMapNight::filter);
    }

    engine::Ref<engine::UiImage> worldFilter;
    /// The mini-map's own tint; the image on the same object when not authored.
    engine::Ref<engine::UiImage> filter;

protected:
    void OnCreate() override;
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

}  // namespace greyfen
