#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

/// Children in a row, from left to right.
class RowLayout final : public LinearLayout {
public:
    RowLayout() : LinearLayout(true) {}
    static void Describe(Schema<RowLayout>& schema) { schema.Inherit<LinearLayout>(); }
};

}  // namespace engine
