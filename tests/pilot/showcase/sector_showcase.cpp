/*
 * Lists fixed camera views of the sectors and of the bar, and sets one up in the scene that is
 * active. ShowSectorView does not load the scene a view names, so the caller must have it active
 * first. It adds a camera at the view's centre and, for close views, a doll that gives the scale.
 */
#include "pilot/showcase/sector_showcase.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_builder.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <stdexcept>

namespace pilot {
namespace {

constexpr const char* kDoll = "templates/characters/doll.json";

}  // namespace

// Each entry holds the picture's name, the centre, half the height shown, whether a doll stands
// there, and the scene. The sector13 views leave the scene out and take the struct's default. A
// size of 10 shows 20 units from top to bottom, a map's 80 shows 160.
std::vector<SectorView> SectorViews() {
    return {
        {"sector13-map", {120, -80}, 80, false},
        {"sector13-camp", {120, -78.5f}, 10, true},
        {"sector13-ruins", {182, -38}, 10, true},
        {"sector13-water", {64, -104}, 10, true},
        {"sector19-camp", {-88, -100}, 10, true, "Sector19"},
        {"sector14-map", {0, -80}, 80, false, "Sector14"},
        {"sector14-bar", {0, -143.5f}, 10, true, "Sector14"},
        {"sector14-checkpoint", {-36, -78.5f}, 10, true, "Sector14"},
        {"sector14-brickworks", {60, -32}, 10, true, "Sector14"},
        {"sector14-settlement", {-66, -30.5f}, 10, true, "Sector14"},
        {"sector12-map", {130, -85}, 85, false, "Sector12"},
        {"sector12-yard", {112, -68}, 10, true, "Sector12"},
        {"sector12-fields", {132, -110}, 10, true, "Sector12"},
        {"sector12-meadow", {40, -60}, 10, true, "Sector12"},
        {"sector6-map", {0, -80}, 80, false, "Sector6"},
        {"sector6-compound", {-48, -76}, 10, true, "Sector6"},
        {"sector6-radar", {70, -40}, 10, true, "Sector6"},
        {"sector6-bog", {80, -128}, 10, true, "Sector6"},
        {"sector20-map", {0, -90}, 90, false, "Sector20"},
        {"sector20-forest", {-92, -60}, 10, true, "Sector20"},
        {"sector20-village", {-6, -150}, 10, true, "Sector20"},
        {"sector20-plant", {60, -56}, 10, true, "Sector20"},
        {"bar-room", {-40, 0}, 14, false, "BarScene"},
        {"bar-counter", {-31, 3}, 10, true, "BarScene"},
        {"bar-stage", {-26, -6}, 10, true, "BarScene"},
    };
}

void ShowSectorView(greyfen::Game& game, const SectorView& view) {
    engine::Scene* scene = game.GetEngine().Scenes().ActiveScene();
    // Checked before anything is created, so a failed call adds no object.
    if (!scene) throw std::runtime_error("no sector scene is loaded");
    engine::SceneObject& rig = scene->CreateObject("Showcase camera");
    rig.SetPosition(view.centre);
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(view.orthographicSize);
    camera.SetBackgroundColor(engine::Color::Parse("#14181a").value_or(engine::Color::Black()));
    // Without the doll's template the view is still shown, only without the figure.
    if (view.withDoll && game.Assets().Exists(kDoll)) {
        engine::TemplateBuilder templates(game.Assets());
        // The doll is placed 1.5 units below the centre: for "sector13-camp" at (120, -78.5) that
        // is (120, -80).
        templates.Instantiate(kDoll, *scene, view.centre - glm::vec2(0, 1.5f));
    }
}

}  // namespace pilot
