#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace greyfen {

/// The bar's entry point: the local character starts there, or beside it when the bar's room has others
/// standing on it already.
class BarStart final : public engine::Component {
public:
    static void Describe(engine::Schema<BarStart>& schema) { schema.Optional("enterPoint", &BarStart::enterPoint); }

    glm::vec2 enterPoint{0, 0};  ///< the depth of the authored point has no use in a flat world

    /// How long, in game seconds, the newcomer waits for the places of those already there.
    static constexpr double kPlacesWait = 10;

protected:
    void Start() override;

private:
    engine::Routine StepAside();
};

}  // namespace greyfen
