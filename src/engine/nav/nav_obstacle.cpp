/*
 * Turns a box or a circle into a world polygon and holds a copy of it from enabling until
 * disabling. Both switches pass the bounds of that copy to the surfaces that NavRegister finds,
 * which only mark tiles. The baking comes later and reads the copy through Cut.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/nav/nav_register.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

#include <glm/common.hpp>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kCircleSides = 12;

}  // namespace

void NavObstacle::SetBox(glm::vec2 size) {
    shape_ = NavObstacleShape::box;
    size_ = size;
}

void NavObstacle::SetCircle(float radius) {
    shape_ = NavObstacleShape::circle;
    radius_ = radius;
}

std::vector<glm::vec2> NavObstacle::WorldPolygon() const {
    std::vector<glm::vec2> polygon;
    if (shape_ == NavObstacleShape::circle) {
        // Drawn round the circle rather than inside it, so that the cut covers the whole circle.
        const float outer = radius_ / std::cos(std::numbers::pi_v<float> / kCircleSides);
        // With 12 sides and a radius of 1 the corners lie about 1.035 out, so the middle of each
        // side touches the circle.
        for (int i = 0; i < kCircleSides; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
            polygon.push_back(Owner().TransformPoint(offset_ + outer * glm::vec2(std::cos(angle), std::sin(angle))));
        }
    } else {
        const glm::vec2 half = size_ * 0.5f;
        for (glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y), glm::vec2(half.x, half.y),
                                 glm::vec2(-half.x, half.y)})
            polygon.push_back(Owner().TransformPoint(offset_ + corner));
    }
    return polygon;
}

void NavObstacle::Announce(glm::vec2 min, glm::vec2 max) const {
    NavRegister<NavSurface>::ForEachFound([&](NavSurface& surface) { surface.MarkChanged(min, max); });
}

NavObstacle::~NavObstacle() { NavRegister<NavObstacle>::Leave(*this); }

void NavObstacle::OnCreate() { NavRegister<NavObstacle>::Join(*this); }

void NavObstacle::OnEnable() {
    cut_ = WorldPolygon();
    // WorldPolygon gives 4 or 12 points, so there is a first one to grow the box from.
    cutMin_ = cutMax_ = cut_.front();
    for (glm::vec2 point : cut_) {
        cutMin_ = glm::min(cutMin_, point);
        cutMax_ = glm::max(cutMax_, point);
    }
    Announce(cutMin_, cutMax_);
}

// Announces the box stored at enabling, not a new one, so that the tiles once cut are marked even
// if the object has moved since.
void NavObstacle::OnDisable() {
    if (cut_.empty()) return;
    cut_.clear();
    Announce(cutMin_, cutMax_);
}

}  // namespace engine
