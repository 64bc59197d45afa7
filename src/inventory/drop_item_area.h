#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

namespace greyfen {

/// A part of the inventory window on which a dragged item may be released outside the cells.
class DropItemArea final : public engine::Component, public engine::DropHandler {
public:
    engine::Event<> OnDropEvent;

    void OnDrop(const engine::PointerEvent& event) override;

    static void Describe(engine::Schema<DropItemArea>& schema) { (void)schema; }
};

}  // namespace greyfen
