#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstdint>

namespace engine {
class SortingGroup;
}

namespace greyfen {

/// Draws its object in front of whatever stands higher on the screen: each physics step its sorting group's
/// order follows the object's height.
class SortingTracker final : public engine::Component {
public:
    static void Describe(engine::Schema<SortingTracker>&) {}

    /// Minus the height x 100 rounded half to even, clamped into 32 bits: lower always sorts in front.
    static std::int32_t SortingOrderFor(float y);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::SortingGroup> group_;
};

}  // namespace greyfen
