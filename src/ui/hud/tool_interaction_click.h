#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

namespace greyfen {

/// The reload button: a finger down reloads the weapon in the local character's hands, if it holds one.
class ToolInteractionClick : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler {
public:
    static void Describe(engine::Schema<ToolInteractionClick>&) {}

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent&) override {}
};

}  // namespace greyfen
