/*
 * A collider of one radius, measured before the object's scale; the schema binds the field itself,
 * while the setter also asks for a rebuild.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A circle around the offset.
class CircleCollider final : public Collider {
public:
    static void Describe(Schema<CircleCollider>& schema) {
        schema.Inherit<Collider>();
        schema.Optional("radius", &CircleCollider::radius_);
    }

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    std::vector<ShapePiece> Shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
