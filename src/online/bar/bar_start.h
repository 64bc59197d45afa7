#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace greyfen {

/// The bar's entry point: the local character starts there.
class BarStart final : public engine::Component {
public:
    static void Describe(engine::Schema<BarStart>& schema) { schema.Optional("enterPoint", &BarStart::enterPoint); }

    glm::vec2 enterPoint{0, 0};  ///< the depth of the authored point has no use in a flat world

protected:
    void Start() override;
};

}  // namespace greyfen
