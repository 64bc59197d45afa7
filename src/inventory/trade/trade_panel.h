#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"

namespace greyfen {

class Entity;
class TradePanelController;

/// The trade window: the trader's goods, the pending deal and the player's items, each a group of cells.
class TradePanel final : public ItemContainer {
public:
    /// The trader of the deal; none while the window is closed.
    engine::Ref<Entity> NPCToTradeWith;
    /// The drag controller on the same object, whose flags give the mode of the deal.
    engine::Ref<::greyfen::TradePanelController> tradePanelController;

    /// The trade window of the scene, or nullptr.
    static TradePanel* Singleton() { return singleton_.Get(); }

    static void Describe(engine::Schema<TradePanel>& schema);

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<TradePanel> singleton_;
};

}  // namespace greyfen
