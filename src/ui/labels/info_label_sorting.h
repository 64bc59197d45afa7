#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "ui/labels/canvas_sorting.h"

namespace greyfen {

/// The same for an overhead label.
class InfoLabelSorting : public CanvasSorting {
public:
    static void Describe(engine::Schema<InfoLabelSorting>& schema) { schema.Inherit<CanvasSorting>(); }
};

}  // namespace greyfen
