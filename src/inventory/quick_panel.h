#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The quick bar of the weapons in reach.
class QuickPanel : public engine::Component {
public:
    /// The selected element, -1 for none.
    int selectedNode = -1;

    /// Clears the selection and changes the weapon in the hands to none.
    void UnselectNode();

    /// The element that the weapon change goes to (-1: empty hands).
    engine::Event<int> OnWeaponChange;

    static void Describe(engine::Schema<QuickPanel>& schema);
};

}  // namespace greyfen
