/*
 * Finds the crate closest to a fixed point in the camp, gives it an outline and points the sector
 * view at it. The sector must be the active scene already, as nothing is loaded here.
 */
#include "pilot/showcase/outline_showcase.h"

#include "pilot/showcase/sector_showcase.h"

#include "app/game.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "ui/outline/sprite_outline.h"

#include <glm/geometric.hpp>

#include <limits>
#include <stdexcept>

namespace pilot {

void ShowOutlinedCrate(greyfen::Game& game) {
    engine::Scene* scene = game.GetEngine().Scenes().ActiveScene();
    if (!scene) throw std::runtime_error("no sector scene is loaded");
    const glm::vec2 camp{120, -78.5f};
    engine::SpriteRenderer* crate = nullptr;
    // Starting from the largest float lets the first crate found win; on equal distances the
    // earlier one stays.
    float nearest = std::numeric_limits<float>::max();
    for (engine::SpriteRenderer* sprite : scene->FindComponents<engine::SpriteRenderer>()) {
        const std::string& name = sprite->Owner().Name();
        // Matches part of the name in two spellings: "WoodCrate3" and "crate_old" pass, "CRATE"
        // does not.
        if (name.find("crate") == std::string::npos && name.find("Crate") == std::string::npos) continue;
        const float distance = glm::distance(sprite->Owner().Position(), camp);
        if (distance < nearest) {
            nearest = distance;
            crate = sprite;
        }
    }
    if (!crate) throw std::runtime_error("the sector has no crate");
    auto& outline = crate->Owner().AddComponent<greyfen::SpriteOutline>();
    outline.color = engine::Color::Parse("#e0a63c").value_or(engine::Color::White());
    outline.width = 3;
    // The view is centered one unit above the crate's position: a crate at (121, -80) gives (121,
    // -79).
    ShowSectorView(game, {"outline", crate->Owner().Position() + glm::vec2(0, 1), 5, false});
}

}  // namespace pilot
