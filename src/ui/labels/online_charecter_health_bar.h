#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Marks a player character's health bar; it has no behaviour of its own.
class OnlineCharecterHealthBar : public engine::Component {
public:
    static void Describe(engine::Schema<OnlineCharecterHealthBar>&) {}
};

}  // namespace greyfen
