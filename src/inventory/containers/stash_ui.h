#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The one window in which world containers are opened.
class StashUI : public engine::Component {
public:
    static void Describe(engine::Schema<StashUI>&) {}

    /// Prepares the window for the scene (the switchboard calls it when it is enabled).
    void Init() { initialized = true; }
    bool initialized = false;
};

}  // namespace greyfen
