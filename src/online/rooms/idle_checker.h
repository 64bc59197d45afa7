#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Tells whether the player has been idle longer than Timeout since the last recorded action.
class IdleChecker final : public engine::Component {
public:
    static void Describe(engine::Schema<IdleChecker>& schema) { schema.Optional("Timeout", &IdleChecker::Timeout); }

    float Timeout = 40;
    /// Seconds since the start at the last action.
    static inline double lastAction = 0;

    bool IsIdle() const;
};

}  // namespace greyfen
