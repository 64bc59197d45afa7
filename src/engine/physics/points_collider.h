#pragma once

#include "engine/physics/collider.h"

#include <vector>

namespace engine {

/// A collider whose shape is a list of points, shifted by the offset.
class PointsCollider : public Collider {
public:
    static void Describe(Schema<PointsCollider>& schema) {
        schema.Inherit<Collider>();
        schema.Required("points", &PointsCollider::points_);
    }

    const std::vector<glm::vec2>& Points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    std::vector<ShapePiece> Shape() const override;

protected:
    explicit PointsCollider(ShapePiece::Kind kind) : kind_(kind) {}

private:
    ShapePiece::Kind kind_;
    std::vector<glm::vec2> points_;
};

/// A closed outline, convex or not.
class PolygonCollider final : public PointsCollider {
public:
    PolygonCollider() : PointsCollider(ShapePiece::Kind::polygon) {}
    static void Describe(Schema<PolygonCollider>& schema) { schema.Inherit<PointsCollider>(); }
};

/// An open line through its points: a wall without an inside.
class EdgeCollider final : public PointsCollider {
public:
    EdgeCollider() : PointsCollider(ShapePiece::Kind::chain) {}
    static void Describe(Schema<EdgeCollider>& schema) { schema.Inherit<PointsCollider>(); }
};

}  // namespace engine
