#include "model/items/toolset.h"

#include "crafting/toolset/toolset_panel.h"

namespace greyfen {

void Toolset::Use(InventorySystemController& character, int amount) {
    (void)character;
    ToolsetPanel* panel = ToolsetPanel::Singleton();
    if (!panel) return;
    panel->Open();
    panel->toolSlot->SetItem(weak_from_this().lock());
    panel->toolSlot->SetAmount(amount);
}

void Toolset::Describe(engine::RecordSchema<Toolset>& schema) {
    schema.Inherit<Item>();
    schema.Optional("Efficiency", &Toolset::Efficiency);
}

}  // namespace greyfen
