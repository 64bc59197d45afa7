#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

namespace yard {

class YardIcon;

/// A place on the screen that holds at most one item icon; an icon dropped on it moves in when it is free.
class YardSlot final : public engine::Component, public engine::DropHandler {
public:
    static void Describe(engine::Schema<YardSlot>&) {}

    /// The icon that it holds, or nullptr.
    YardIcon* Item() const;
    /// Takes the icon when the slot is free (or holds it already).
    bool Accept(YardIcon& icon);

    void OnDrop(const engine::PointerEvent& event) override;
};

}  // namespace yard
