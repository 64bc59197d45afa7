#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The fake sprite shadows of a scene. For now only whether they are on: the casters, the sun and the
/// setting that switches them come later.
class ShadowController : public engine::Component {
public:
    static void Describe(engine::Schema<ShadowController>& schema) {
        schema.Optional("AreShadowsEnabled", &ShadowController::AreShadowsEnabled);
    }

    bool AreShadowsEnabled = false;
};

}  // namespace greyfen
