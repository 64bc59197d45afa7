#pragma once

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"

#include <vector>

namespace engine {
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class CharacterInventory;
class Entity;
class InventorySystemController;
class Item;
class PlayerStats;
class TradePanelController;
class UIGlobalController;

/// The trade window: the trader's goods, the pending deal and the player's items, each a group of cells.
///
/// The player's cells mirror the bag: until a sale is made, what the player drags into the deal stays in the
/// bag, and the mirror cell it came from remembers its bag cell. A sale writes each mirror cell back into its
/// bag cell, so that exactly the units sold leave, from the cells they came from; a cancelled sale writes
/// nothing and only packs the bag. The trader's stock is endless: its goods are handed out as copies and a
/// refused or cancelled purchase simply leaves the deal area.
class TradePanel final : public ItemContainer {
public:
    /// Raised after every completed purchase or sale.
    engine::Event<> OnTradeDone;

    engine::Ref<::greyfen::UIGlobalController> UIController;
    /// The trader of the deal; kept until the next opening.
    engine::Ref<Entity> NPCToTradeWith;
    engine::Ref<InventorySystemController> isc;
    engine::Ref<PlayerStats> playerstats;

    engine::Ref<engine::UiText> totalPriceText;
    engine::Ref<engine::UiText> playerMoney;
    engine::Ref<engine::UiText> NPCName;
    engine::Ref<engine::UiText> NPCRelation;
    engine::Ref<engine::UiText> relationsText;
    engine::Ref<engine::UiText> totalPlayerWeight;
    engine::Ref<engine::UiImage> NPCPortret;
    engine::Ref<engine::UiText> PlayerName;
    engine::Ref<engine::UiText> daysInZone;
    engine::Ref<engine::UiImage> playerPortret;

    std::vector<engine::Ref<ItemSlot>> npcSlots;
    std::vector<engine::Ref<ItemSlot>> tradeSlots;
    std::vector<engine::Ref<ItemSlot>> playerSlots;
    engine::Ref<engine::SceneObject> npcSlotsParent;
    engine::Ref<engine::SceneObject> playerSlotParent;
    engine::Ref<engine::SceneObject> tradeSlotsParent;

    /// The pending deal in rubles: negative for a purchase, positive for a sale; whole after pricing.
    float TotalPrice = 0;
    /// The drag controller on the same object, whose flags give the mode of the deal.
    engine::Ref<::greyfen::TradePanelController> tradePanelController;
    /// The sale factor of the Trade skill, set at each opening.
    float priceRatio = 0.3f;

    /// The trade window of the scene, or nullptr.
    static TradePanel* Singleton() { return singleton_.Get(); }
    /// The trade window, also before it was first shown: then the one that the switchboard shows.
    static TradePanel* Find();

    /// Takes the cells of the three areas, keeps the inventory controller and the stat block and listens to the
    /// bag and the deal area.
    void Init(InventorySystemController* controller, PlayerStats* stats);
    /// Opens the window for the trader, idle and with an empty deal area.
    void ShowTradeWindow(Entity* trader);

    /// The trader's goods, each a full stack; nothing changes without a trader or its stock.
    void UploadNPCInventory();
    /// The player's area: the filled bag cells packed to the front, each remembering its bag cell.
    void UploadCharacter();

    /// Prices the deal area 100 ms later.
    void UpdateTotalPrice(BaseItemSlot* slot);
    void UpdateWeightText(BaseItemSlot* slot);
    void AddToTotalPrice(float price);
    void MinusTotalPrice(float price);
    void ResetTotalPrice();
    /// What the deal area costs or earns now, with the skill and reputation factor of a sale.
    float PriceTradeArea() const;
    /// What one stack earns in a sale before the factor (a weapon's loaded rounds with it or not).
    float SaleValue(const Item& item, int amount, bool withAmmo) const;
    /// What one stack costs in a purchase (positive).
    static float PurchaseCost(const Item& item, int amount);

    /// The deal button: a purchase when buying, a sale when selling; each priced at this moment.
    void TryDeal();
    void TryBuy();
    void TrySell();
    void CancelBuyDeal();
    void ReturnItemToNpcInventory();
    /// Cancels a sale: the bag keeps every unit and is packed to the front.
    void ReturnItemsToPlayerInventory();
    /// The close button.
    void OnClose();
    /// Clears both mode flags when no deal cell holds an item.
    void CheckTradepanelEmpty();

    /// The player's cells in order.
    std::vector<ItemSlot*> PlayerCells() const;
    std::vector<ItemSlot*> NpcCells() const;
    std::vector<ItemSlot*> TradeCells() const;

    static void Describe(engine::Schema<TradePanel>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Task<> PriceLater();
    engine::Task<> SaveLater();
    void ShowTotal();
    void ShowMoney();
    void ClearTradeArea();
    CharacterInventory* Inventory() const;
    PlayerStats* Stats() const;
    TradePanelController* Flags() const;
    void UploadCharacterOnChange();
    void Unsubscribe();

    /// The bag cell that each player cell mirrors, by index.
    std::vector<engine::Ref<ItemSlot>> mirrored_;
    engine::Ref<CharacterInventory> listenedInventory_;
    std::vector<engine::Ref<ItemSlot>> listenedTrade_;
    bool initialized_ = false;

    static inline engine::Ref<TradePanel> singleton_;
};

}  // namespace greyfen
