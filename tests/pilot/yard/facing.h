#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace yard {

/// Turns the NPC of its object to face right or left once it starts, as a state of the NPC would.
class YardFacing final : public engine::Component {
public:
    static void Describe(engine::Schema<YardFacing>& schema) { schema.Optional("right", &YardFacing::right_); }

protected:
    void Start() override;

private:
    bool right_ = true;
};

}  // namespace yard
