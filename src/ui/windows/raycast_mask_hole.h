#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/raycast_filter.h"

namespace engine {
class UiRect;
}

namespace greyfen {

/// Lets touches through a rectangular hole of the image that carries it: a point inside the hole (its left
/// and bottom edges included, its right and top edges not) passes to what lies below; every other point hits.
class RaycastMaskHole final : public engine::Component, public engine::RaycastFilter {
public:
    static void Describe(engine::Schema<RaycastMaskHole>& schema);

    /// The hole; none lets nothing through.
    engine::Ref<engine::UiRect> holeRectTransform;

    bool IsRaycastLocationValid(glm::vec2 canvasPoint) const override;
};

}  // namespace greyfen
