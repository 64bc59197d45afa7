/*
 * Copies a sorting group's order to a canvas on each physics step, so a later change of the
 * group's order is followed without an event.
 */
#include "ui/labels/canvas_sorting.h"

#include "engine/render/sorting_group.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/world_canvas_renderer.h"

namespace greyfen {

void CanvasSorting::Describe(engine::Schema<CanvasSorting>& schema) {
    schema.Optional("group", &CanvasSorting::group);
    schema.Optional("canvas", &CanvasSorting::canvas);
}

void CanvasSorting::FixedUpdate() {
    if (!group || !canvas) return;
    const int order = group->SortingOrder();
    canvas->SetSortOrder(order);
    // The renderer is looked up on the canvas's own object and may be absent.
    if (auto* renderer = canvas->Owner().GetComponent<engine::WorldCanvasRenderer>()) renderer->SetOrderInLayer(order);
}

}  // namespace greyfen
