/*
 * Hands a toolset to the tools panel and ties its fields to the record.
 */
#include "model/items/toolset.h"

#include "crafting/toolset/toolset_panel.h"

namespace greyfen {

bool Toolset::Use(InventorySystemController& character, int amount) {
    (void)character;
    ToolsetPanel* panel = ToolsetPanel::Singleton();
    // The panel receives shared ownership; a toolset that no shared_ptr owns gives null here, and
    // Use returns false.
    auto self = std::dynamic_pointer_cast<Toolset>(weak_from_this().lock());
    return panel && self && panel->PutTools(std::move(self), amount);
}

void Toolset::Describe(engine::RecordSchema<Toolset>& schema) {
    schema.Inherit<Item>();
    schema.Optional("Efficiency", &Toolset::Efficiency);
}

}  // namespace greyfen
