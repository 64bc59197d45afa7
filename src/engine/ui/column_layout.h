#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

/// Children in a column, from top to bottom.
class ColumnLayout final : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(false) {}
    static void Describe(Schema<ColumnLayout>& schema) { schema.Inherit<LinearLayout>(); }
};

}  // namespace engine
