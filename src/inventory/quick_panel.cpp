#include "inventory/quick_panel.h"

namespace greyfen {

void QuickPanel::UnselectNode() {
    selectedNode = -1;
    OnWeaponChange.Raise(-1);
}

void QuickPanel::Describe(engine::Schema<QuickPanel>& schema) { (void)schema; }

}  // namespace greyfen
