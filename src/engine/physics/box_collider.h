#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A rectangle of the given full size around the offset.
class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema) {
        schema.Inherit<Collider>();
        schema.Optional("size", &BoxCollider::size_);
    }

    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);
    std::vector<ShapePiece> Shape() const override;

private:
    glm::vec2 size_{1, 1};
};

}  // namespace engine
