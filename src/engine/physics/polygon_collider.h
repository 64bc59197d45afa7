#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A closed outline, convex or not, shifted by the offset.
class PolygonCollider final : public Collider {
public:
    static void Describe(Schema<PolygonCollider>& schema) {
        schema.Inherit<Collider>();
        schema.Required("points", &PolygonCollider::points_);
    }

    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    std::vector<ShapePiece> Shape() const override;

private:
    std::vector<glm::vec2> points_;
};

}  // namespace engine
