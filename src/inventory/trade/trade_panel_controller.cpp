#include "inventory/trade/trade_panel_controller.h"

namespace greyfen {

void TradePanelController::Describe(engine::Schema<TradePanelController>& schema) {
    schema.Optional("IsBuying", &TradePanelController::IsBuying);
    schema.Optional("IsSelling", &TradePanelController::IsSelling);
}

}  // namespace greyfen
