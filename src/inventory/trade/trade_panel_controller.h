#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The drag controller of the trade window: it keeps the mode of the pending deal, a purchase or a sale,
/// never both.
class TradePanelController final : public engine::Component {
public:
    /// The pending deal is a purchase from the trader.
    bool IsBuying = false;
    /// The pending deal is a sale to the trader.
    bool IsSelling = false;

    static void Describe(engine::Schema<TradePanelController>& schema);
};

}  // namespace greyfen
