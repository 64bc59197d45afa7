/*
 * Finds a graphic's rectangle by searching from its own object upwards.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

const UiRect* UiGraphic::Rect() const { return Owner().GetComponentInParent<UiRect>(); }

}  // namespace engine
