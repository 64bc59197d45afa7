#include "inventory/trade/trade_panel.h"

#include "inventory/trade/trade_panel_controller.h"
#include "world/units/entity.h"

namespace greyfen {

void TradePanel::OnCreate() {
    if (singleton_ && singleton_.Get() != this) {
        Destroy();
        return;
    }
    singleton_ = this;
}

void TradePanel::Describe(engine::Schema<TradePanel>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("tradePanelController", &TradePanel::tradePanelController);
}

}  // namespace greyfen
