#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// An open line through its points, shifted by the offset: a wall without an inside.
class EdgeCollider final : public Collider {
public:
    static void Describe(Schema<EdgeCollider>& schema) {
        schema.Inherit<Collider>();
        schema.Required("points", &EdgeCollider::points_);
    }

    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    std::vector<ShapePiece> Shape() const override;

private:
    std::vector<glm::vec2> points_;
};

}  // namespace engine
