#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

namespace greyfen {

/// The fire button: a finger down starts firing, lifting it stops; the weapon code listens.
class FireClick : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static void Describe(engine::Schema<FireClick>&) {}

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace greyfen
