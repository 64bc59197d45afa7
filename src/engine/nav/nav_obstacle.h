#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

enum class NavObstacleShape { box, circle };

template <>
struct EnumNames<NavObstacleShape> {
    static constexpr std::pair<NavObstacleShape, const char*> values[] = {{NavObstacleShape::box, "box"},
                                                                          {NavObstacleShape::circle, "circle"}};
};

/// Cuts its shape out of the walkable area while it is switched on (enabled on a shown object); switching it
/// bakes the ground under it again. It is taken where it stands when it is switched on.
class NavObstacle final : public Component {
public:
    static void Describe(Schema<NavObstacle>& schema) {
        schema.Optional("shape", &NavObstacle::shape_);
        schema.Optional("size", &NavObstacle::size_);
        schema.Optional("radius", &NavObstacle::radius_);
        schema.Optional("offset", &NavObstacle::offset_);
    }

    NavObstacleShape Shape() const { return shape_; }
    void SetBox(glm::vec2 size);
    void SetCircle(float radius);

    /// Its outline in the world, a convex polygon.
    std::vector<glm::vec2> WorldPolygon() const;
    /// The outline it cuts: as it stood when switched on; empty while off.
    const std::vector<glm::vec2>& Cut() const { return cut_; }

    ~NavObstacle() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Announce(glm::vec2 min, glm::vec2 max) const;

    NavObstacleShape shape_ = NavObstacleShape::box;
    glm::vec2 size_{1, 1};
    float radius_ = 0.5f;
    glm::vec2 offset_{0, 0};
    std::vector<glm::vec2> cut_;
    glm::vec2 cutMin_{0, 0}, cutMax_{0, 0};
};

}  // namespace engine
