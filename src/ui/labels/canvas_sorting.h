#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Canvas;
class SortingGroup;
}  // namespace engine

namespace greyfen {

/// Keeps a world-space canvas in the drawing order of its unit's sprites: each physics step it takes the
/// order of the unit's sorting group.
class CanvasSorting : public engine::Component {
public:
    static void Describe(engine::Schema<CanvasSorting>& schema);

    engine::Ref<engine::SortingGroup> group;
    engine::Ref<engine::Canvas> canvas;

protected:
    void FixedUpdate() override;
};

}  // namespace greyfen
