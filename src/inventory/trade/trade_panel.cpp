/*
 * Runs a trade between the player and a trader over three groups of cells: the trader's goods, the
 * deal area and a mirror of the player's bag. ShowTradeWindow resets the deal and fills both
 * sides; later changes in the deal area start a delayed pricing pass. TryDeal prices the area once
 * more and, by the mode flags of the TradePanelController, hands over to TryBuy or TrySell, which
 * move the money and write the bag. TotalPrice carries the signed price between these steps, and
 * mirrored_ links each player cell to its bag cell. Init has to collect the cells and subscribe
 * before any of this works.
 */
#include "inventory/trade/trade_panel.h"

#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/trade/trade_panel_controller.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/ammo.h"
#include "model/items/detector.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "model/stats/limited_stat.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/fraction.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/units/entity.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace greyfen {

namespace {

/// A trader NPC's entity name is a text key of its own ("Traders.Fixer"); any other person's names its kind
/// among the creatures ("Harrow", "Stalker"), and one with none is a passer-by.
std::string TraderNameKey(const std::string& entityName) {
    if (entityName.empty()) return "HumanNames.Name.13";
    return L::Has(entityName) ? entityName : "Creatures." + entityName;
}

// Skips references whose cell no longer exists, so the result can be shorter than the list, and
// its indexes count live cells only.
std::vector<ItemSlot*> Live(const std::vector<engine::Ref<ItemSlot>>& refs) {
    std::vector<ItemSlot*> cells;
    cells.reserve(refs.size());
    for (const auto& ref : refs)
        if (ItemSlot* cell = ref.Get()) cells.push_back(cell);
    return cells;
}

// Stamps each cell with the kind of its area and keeps the order in which the children are found.
// UploadCharacter and TrySell pair player cells with bag cells by that order. A missing parent
// gives an empty group.
std::vector<engine::Ref<ItemSlot>> CellsUnder(engine::SceneObject* parent, ItemSlotType kind) {
    std::vector<engine::Ref<ItemSlot>> cells;
    if (!parent) return cells;
    for (ItemSlot* cell : parent->GetComponentsInChildren<ItemSlot>(true)) {
        cell->ItemSlotType = kind;
        cells.emplace_back(cell);
    }
    return cells;
}

// A label that is not bound is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::UiText>& text, const std::string& value) {
    if (engine::UiText* shown = text.Get()) shown->SetText(value);
}

/// Usable items and everything that is not worn are priced by the unit.
bool PricedByUnit(const Item& item) {
    // The usable test comes first, so an item that is both usable and wearable counts by the unit.
    // A false result proves that the item is a WearableItem; the static_casts in PurchaseCost and
    // SaleValue rely on that.
    return dynamic_cast<const UsableItem*>(&item) || !dynamic_cast<const WearableItem*>(&item);
}

/// A portrait shows the unit's face, and nothing (rather than a blank square) for a unit without one.
void ShowPortrait(engine::UiImage& portrait, const engine::SpriteRenderer* face) {
    // A missing renderer and a renderer without a sprite both end as null here and hide the
    // portrait in the same way.
    const auto sprite = face ? face->GetSprite() : nullptr;
    portrait.SetSprite(sprite);
    portrait.Owner().SetActive(sprite != nullptr);
}

void Empty(ItemSlot& cell) {
    cell.SetItem(nullptr);
    cell.SetAmount(0);
}

/// Places amount units of a good into the counted bag (held items and amounts by cell): onto stacks that it joins
/// by the bag's own rule (the same id; two spare parts made from the same item) with room, then into empty cells
/// that take it. False when some units find no room.
bool PlanPlacement(const std::vector<ItemSlot*>& bag, std::vector<std::shared_ptr<Item>>& held,
                   std::vector<int>& amounts, const std::shared_ptr<Item>& good, int amount) {
    // At least one unit fits in a cell, even for a good whose maximumStacks is zero or negative;
    // otherwise such a good could never be placed.
    const int limit = std::max(1, good->maximumStacks);
    // Existing stacks are topped up before empty cells are used. With a limit of 30, a stack of 20
    // and 25 units to place, 10 join the stack and 15 go on to the second loop.
    for (std::size_t i = 0; i < bag.size() && amount > 0; ++i) {
        if (!held[i] || !BaseItemSlot::StacksOnto(*held[i], *good) || amounts[i] >= limit) continue;
        const int add = std::min(amount, limit - amounts[i]);
        amounts[i] += add;
        amount -= add;
    }
    for (std::size_t i = 0; i < bag.size() && amount > 0; ++i) {
        // Emptiness is read from held, not from the cell, so a cell claimed by an earlier good of
        // the same purchase counts as taken.
        if (held[i] || !bag[i]->CanReceiveItem(good.get())) continue;
        held[i] = good;
        amounts[i] = std::min(amount, limit);
        amount -= amounts[i];
    }
    // On false, held and amounts already contain a partial placement, so the caller must throw
    // them away.
    return amount == 0;
}

}  // namespace

// Runs as a task of its own, so a finished deal does not wait for the save. Without a controller
// it ends at once.
engine::Task<> TradePanel::SaveLater() {
    if (InventorySystemController* controller = isc.Get()) co_await controller->SaveDataManually();
}

// --- Set-up -----------------------------------------------------------------------------------------------------

void TradePanel::Inject(engine::Container& container) {
    ItemContainer::Inject(container);
    // A switchboard that is already set wins; the container only fills the gap.
    if (!UIController) UIController = container.TryResolve<UIGlobalController>();
    Init(container.TryResolve<InventorySystemController>(), container.TryResolve<PlayerStats>());
}

void TradePanel::Init(InventorySystemController* controller, PlayerStats* stats) {
    // A null argument keeps the reference from an earlier call, so Init can be called again to
    // supply whichever of the two was missing.
    if (controller) isc = controller;
    if (stats) playerstats = stats;
    // Everything below runs once. A second pass would subscribe the same handlers again and price
    // each change twice.
    if (initialized_) return;
    initialized_ = true;
    npcSlots = CellsUnder(npcSlotsParent.Get(), ItemSlotType::npcTrade);
    tradeSlots = CellsUnder(tradeSlotsParent.Get(), ItemSlotType::tradePanel);
    playerSlots = CellsUnder(playerSlotParent.Get(), ItemSlotType::characterTrade);
    std::vector<ItemSlot*> all = TradeCells();
    for (ItemSlot* cell : PlayerCells()) all.push_back(cell);
    for (ItemSlot* cell : NpcCells()) all.push_back(cell);
    SetItemSlots(std::move(all));

    if (CharacterInventory* inventory = Inventory()) {
        inventory->OnContainerItemsChanged.Add(this, &TradePanel::UploadCharacterOnChange);
        // Remembered so that Unsubscribe detaches from this very inventory, even if Inventory()
        // returns a different one by then.
        listenedInventory_ = inventory;
    }
    // Makes the window available through Singleton() if Init runs before OnCreate; OnCreate
    // accepts finding itself here.
    if (!singleton_) singleton_ = this;
    ShowMoney();
    if (!tradePanelController) tradePanelController = Owner().GetComponent<TradePanelController>();
    for (ItemSlot* cell : TradeCells()) {
        // Both events are needed, as either a change of the slot or a change of the item's data
        // can alter the price and the weight text.
        cell->OnItemSlotChanged.Add(this, &TradePanel::UpdateTotalPrice);
        cell->OnItemDataChanged.Add(this, &TradePanel::UpdateTotalPrice);
        cell->OnItemSlotChanged.Add(this, &TradePanel::UpdateWeightText);
        cell->OnItemDataChanged.Add(this, &TradePanel::UpdateWeightText);
        listenedTrade_.emplace_back(cell);
    }
    // The amount dialog prices its trade mode by this window when its author left it unnamed.
    if (ItemSeparationMenu* menu = ItemSeparationMenu::Instance()) {
        if (!menu->tradePanel) menu->tradePanel = this;
        if (!menu->tradeController) menu->tradeController = tradePanelController;
    }
}

TradePanel* TradePanel::Find() {
    if (TradePanel* window = Singleton()) return window;
    const UIGlobalController* switchboard = UIGlobalController::Instance();
    const engine::SceneObject* shown = switchboard ? switchboard->tradePanel.Get() : nullptr;
    return shown ? shown->GetComponent<TradePanel>() : nullptr;
}

void TradePanel::OnCreate() {
    // The first window stays and a later duplicate destroys itself. The comparison with this
    // matters because Init may already have registered this same window.
    if (singleton_ && singleton_.Get() != this) {
        Destroy();
        return;
    }
    singleton_ = this;
}

void TradePanel::OnEnable() {
    ItemContainer::OnEnable();
    // The balance may have changed while the window was hidden, so it is read afresh at each
    // showing.
    ShowMoney();
}

// The inventory and the cells can outlive this window, and their events must not keep handlers
// bound to it.
void TradePanel::OnDestroy() { Unsubscribe(); }

void TradePanel::Unsubscribe() {
    if (CharacterInventory* inventory = listenedInventory_.Get())
        inventory->OnContainerItemsChanged.Remove(this, &TradePanel::UploadCharacterOnChange);
    // Goes through the cells recorded at subscription rather than tradeSlots, which is public and
    // may have been changed since.
    for (ItemSlot* cell : Live(listenedTrade_)) {
        cell->OnItemSlotChanged.Remove(this, &TradePanel::UpdateTotalPrice);
        cell->OnItemDataChanged.Remove(this, &TradePanel::UpdateTotalPrice);
        cell->OnItemSlotChanged.Remove(this, &TradePanel::UpdateWeightText);
        cell->OnItemDataChanged.Remove(this, &TradePanel::UpdateWeightText);
    }
    listenedTrade_.clear();
}

std::vector<ItemSlot*> TradePanel::PlayerCells() const { return Live(playerSlots); }
std::vector<ItemSlot*> TradePanel::NpcCells() const { return Live(npcSlots); }
std::vector<ItemSlot*> TradePanel::TradeCells() const { return Live(tradeSlots); }

CharacterInventory* TradePanel::Inventory() const {
    // The controller's inventory takes precedence over the global instance. The result can still
    // be null, and callers check for it.
    if (const InventorySystemController* controller = isc.Get())
        if (CharacterInventory* inventory = controller->characterInventory.Get()) return inventory;
    return CharacterInventory::Instance();
}

PlayerStats* TradePanel::Stats() const {
    if (PlayerStats* stats = playerstats.Get()) return stats;
    return PlayerStats::Instance();
}

// Null when no controller was found. The window then has no mode: PriceTradeArea gives 0 and
// TryDeal does nothing.
TradePanelController* TradePanel::Flags() const { return tradePanelController.Get(); }

// --- Opening ----------------------------------------------------------------------------------------------------

void TradePanel::ShowTradeWindow(Entity* trader) {
    PlayerStats* stats = Stats();
    const float trade = stats && stats->trade ? stats->trade->Value() : 0.0f;
    // A trade value of 40 gives 40 * 0.005 + 0.3 = 0.5, and a value of 0, or no stat at all, gives
    // 0.3. A value of -80 would give -0.1, which the next line replaces with 0.3 so that the
    // factor stays positive.
    priceRatio = trade * 0.5f * 0.01f + 0.3f;
    if (priceRatio <= 0) priceRatio = 0.3f;

    if (UIGlobalController* switchboard = UIController ? UIController.Get() : UIGlobalController::Instance())
        switchboard->ActivateTradePanel();
    // Set before the goods are loaded and the deal is priced, since UploadNPCInventory and
    // PriceTradeArea read the trader from here.
    NPCToTradeWith = trader;
    // Whatever an earlier showing left behind (a window hidden without its close button) is gone: every opening
    // starts idle, with nothing in the deal area.
    ClearTradeArea();
    if (TradePanelController* flags = Flags()) flags->IsBuying = flags->IsSelling = false;
    ResetTotalPrice();

    const auto fraction = trader ? trader->Fraction() : nullptr;
    const std::string factionText = fraction ? L::Localize("Fractions." + fraction->fractionName) : std::string();
    // A TraiderNPC supplies its own name key and gets its faction in brackets; another entity is
    // named through TraderNameKey. Without a trader both labels keep their earlier text.
    const auto* seller = trader ? trader->Owner().GetComponent<TraiderNPC>() : nullptr;
    if (seller) {
        SetText(NPCName, L::Localize(seller->TraiderNameCode));
        SetText(NPCRelation, "[" + factionText + "]");
    } else if (trader) {
        SetText(NPCName, L::Localize(TraderNameKey(trader->EntityName)));
        SetText(NPCRelation, factionText);
    }
    // Without stats or a faction the standing counts as 0, as it does in PriceTradeArea.
    const int reputation = stats && fraction ? stats->GetFractionReputation(*fraction) : 0;
    // The bonus is the reputation part of the sale factor as a percentage: a reputation of 100
    // shows 25% and adds 100 * 0.0025 = 0.25 in PriceTradeArea. The integer division drops
    // fractions, so 50 shows 12%.
    SetText(relationsText, fmt::format("{0}: ({1}) \n", L::Localize("DescWords.Relation"), reputation) +
                               fmt::format("{0}: ({1}%)", L::Localize("DescWords.Bonus"), reputation / 4));

    if (engine::UiImage* portrait = NPCPortret.Get()) {
        // Only an NPC carries a portrait; for another kind of entity, or no trader, the cast gives
        // null and the image is hidden.
        const auto* npc = dynamic_cast<const NPC*>(trader);
        const engine::SpriteRenderer* face = npc ? npc->Portret.Get() : nullptr;
        ShowPortrait(*portrait, face);
    }
    if (engine::UiImage* portrait = playerPortret.Get()) {
        const Character* character = PlayerFactory::LocalCharacter();
        if (!character) character = Owner().GetScene().FindComponent<Character>();
        const engine::SpriteRenderer* face = character ? character->Portret.Get() : nullptr;
        ShowPortrait(*portrait, face);
    }
    if (stats) SetText(PlayerName, fmt::format("{0} ({1})", stats->Name(), stats->characterLevel));
    SetText(daysInZone, fmt::format("{0} ({1})", L::Localize("Button.DayInZone"), 0));
    UpdateWeightText(nullptr);
    ShowMoney();
    UploadNPCInventory();
    UploadCharacter();
}

void TradePanel::UploadNPCInventory() {
    const Entity* trader = NPCToTradeWith.Get();
    const NPCEquipment* stock = trader ? trader->Owner().GetComponent<NPCEquipment>() : nullptr;
    if (!stock) return;
    const std::vector<ItemSlot*> cells = NpcCells();
    for (ItemSlot* cell : cells) Empty(*cell);
    // Goods beyond the number of cells are not shown. A null entry in the stock leaves its cell
    // empty instead of moving the later goods forward.
    const std::size_t n = std::min(stock->NpcItems.size(), cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<Item>& good = stock->NpcItems[i];
        if (!good) continue;
        // The cell is given the stock's own pointer; the copy that ends up in the bag is made in
        // TryBuy.
        cells[i]->SetItem(good);
        cells[i]->SetAmount(good->maximumStacks);
    }
}

void TradePanel::UploadCharacter() {
    const std::vector<ItemSlot*> cells = PlayerCells();
    for (ItemSlot* cell : cells) Empty(*cell);
    // Cleared before the inventory check, so that without an inventory no stale pairs remain for
    // TrySell to write back.
    mirrored_.clear();
    CharacterInventory* inventory = Inventory();
    if (!inventory) return;
    // The filled bag cells first, in their order, then the empty ones: each player cell has a bag cell to write
    // back into, also one onto which the player drops a unit from the deal area.
    std::vector<ItemSlot*> bag = inventory->GetOnlyInventoryItemSlots();
    // A bag of A, empty, B, empty becomes A, B, empty, empty in the view, and the second player
    // cell then writes back to the third bag cell. Only the local list is reordered; the bag
    // itself is untouched.
    std::stable_partition(bag.begin(), bag.end(), [](const ItemSlot* cell) { return cell->HasItem(); });
    // Bag cells beyond the number of player cells get no mirror, and a sale leaves them alone.
    const std::size_t n = std::min(bag.size(), cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Added before the check for an empty cell, so that index i means the same pair in
        // mirrored_ and in the player cells.
        mirrored_.emplace_back(bag[i]);
        if (!bag[i]->HasItem()) continue;
        cells[i]->SetItem(bag[i]->GetItem());
        cells[i]->SetAmount(bag[i]->Amount());
    }
}

// --- Pricing ----------------------------------------------------------------------------------------------------

void TradePanel::UpdateTotalPrice(BaseItemSlot* slot) {
    (void)slot;
    // A hidden window starts no pricing pass; TryDeal computes the price itself in any case.
    if (!Owner().ActiveInHierarchy()) return;
    StartTask(PriceLater());
}

engine::Task<> TradePanel::PriceLater() {
    // The cells are read after the wait, when an item and its amount, which are set by separate
    // calls, are both in place. Several changes within this time start several passes, but each
    // computes the whole total anew, so nothing is counted twice.
    co_await engine::Milliseconds(100);
    TotalPrice = PriceTradeArea();
    ShowTotal();
    // Comes after pricing because it may clear the mode flags that PriceTradeArea reads.
    CheckTradepanelEmpty();
}

// A worn item costs its share of the full price: a BuyPrice of 1000 at a DurabilityPercent() of
// 0.5 costs 500. Goods priced by the unit ignore durability.
float TradePanel::PurchaseCost(const Item& item, int amount) {
    const int stack = item.BuyPrice * amount;
    if (PricedByUnit(item)) return static_cast<float>(stack);
    const auto& worn = static_cast<const WearableItem&>(item);
    return static_cast<float>(RoundHalfToEven(worn.DurabilityPercent() * static_cast<float>(stack)));
}

float TradePanel::SaleValue(const Item& item, int amount, bool withAmmo) const {
    if (PricedByUnit(item)) return static_cast<float>(item.SellPrice * amount);
    const auto& worn = static_cast<const WearableItem&>(item);
    // Worn items are valued from BuyPrice, unlike unit goods, which use SellPrice.
    const float durability = worn.DurabilityPercent() * static_cast<float>(item.BuyPrice * amount);
    // Leaves two thirds of the worn price, cut to a whole number: 500 becomes 50000 / 150 = 333.
    float value = static_cast<float>(TruncateToInt(durability * 100.0f) / 150);
    // Loaded rounds are added on top and do not depend on the weapon's durability: 20 rounds at a
    // SellPrice of 3 add 60. A Detector is left out even where it is also a Weapon.
    const auto* weapon = dynamic_cast<const Weapon*>(&item);
    // A melee weapon has no ammunition type: its rounds are worth nothing.
    if (withAmmo && weapon && !dynamic_cast<const Detector*>(&item) && weapon->ammoType)
        value += weapon->Ammo.x * static_cast<float>(weapon->ammoType->SellPrice);
    return value;
}

// The mode flags decide the sign: purchases are subtracted and sales added, and with neither flag
// set the result is 0 whatever the cells hold.
float TradePanel::PriceTradeArea() const {
    const TradePanelController* flags = Flags();
    const bool buying = flags && flags->IsBuying;
    const bool selling = flags && flags->IsSelling;
    float total = 0;
    for (const ItemSlot* cell : TradeCells()) {
        if (!cell->HasItem()) continue;
        if (buying) total -= PurchaseCost(*cell->GetItem(), cell->Amount());
        if (selling) total += SaleValue(*cell->GetItem(), cell->Amount(), true);
    }
    if (selling) {
        const Entity* trader = NPCToTradeWith.Get();
        const auto fraction = trader ? trader->Fraction() : nullptr;
        const PlayerStats* stats = Stats();
        const int reputation = stats && fraction ? stats->GetFractionReputation(*fraction) : 0;
        // Reputation and skill add up to one factor, for sales only. A reputation of 100 with a
        // priceRatio of 0.4 gives 0.65, so goods worth 1000 bring 650. A reputation of -200 with
        // 0.3 gives -0.2, which the lower bound below turns into 0.
        total *= static_cast<float>(reputation) * 0.0025f + priceRatio;
        // However bad the standing, selling never costs money.
        total = std::max(total, 0.0f);
    }
    return static_cast<float>(RoundHalfToEven(total));
}

void TradePanel::AddToTotalPrice(float price) {
    // Rounding keeps the total whole. The adjustment lasts until the next pricing pass, which
    // computes the total from the cells and overwrites it.
    TotalPrice = static_cast<float>(RoundHalfToEven(TotalPrice + price));
    ShowTotal();
}

void TradePanel::MinusTotalPrice(float price) {
    TotalPrice = static_cast<float>(RoundHalfToEven(TotalPrice - price));
    ShowTotal();
}

void TradePanel::ResetTotalPrice() {
    TotalPrice = 0;
    ShowTotal();
}

void TradePanel::ShowTotal() { SetText(totalPriceText, NumberText(TotalPrice) + "\u0e3f"); }

void TradePanel::ShowMoney() {
    const PlayerStats* stats = Stats();
    if (!stats) return;
    // The fraction is dropped rather than rounded, so a balance of 99.9 is shown as 99 and not as
    // money the player lacks.
    SetText(playerMoney,
            L::Localize("DescWords.Money") + ": " + std::to_string(TruncateToInt(stats->Bruble.Value())) + "\u0e3f");
}

void TradePanel::UpdateWeightText(BaseItemSlot* slot) {
    (void)slot;
    // The changed slot does not matter, since the weight is that of the whole inventory. Goods of
    // a pending sale are still in the bag and still count.
    CharacterInventory* inventory = Inventory();
    if (!inventory) return;
    SetText(totalPlayerWeight,
            L::Localize("DescWords.Weight") + ": " + RoundedNumberText(inventory->GetTotalItemsWeight(), 1));
}

// --- Deals ------------------------------------------------------------------------------------------------------

void TradePanel::TryDeal() {
    const TradePanelController* flags = Flags();
    if (!flags) return;
    // The deal is priced as the deal area stands now, not as the last pricing pass left it.
    TotalPrice = PriceTradeArea();
    ShowTotal();
    if (flags->IsBuying) TryBuy();
    if (flags->IsSelling) TrySell();
}

void TradePanel::TryBuy() {
    // Cleared at once so that every way out leaves the mode idle. TotalPrice must therefore be set
    // beforehand, because PriceTradeArea would now return 0.
    if (TradePanelController* flags = Flags()) flags->IsBuying = false;
    // A purchase left over from an amount dialog closed unanswered has nothing to buy.
    const std::vector<ItemSlot*> deal = TradeCells();
    if (std::none_of(deal.begin(), deal.end(), [](const ItemSlot* cell) { return cell->HasItem(); })) {
        ResetTotalPrice();
        return;
    }
    PlayerStats* stats = Stats();
    CharacterInventory* inventory = Inventory();
    const float price = std::abs(TotalPrice);
    // Where each bought stack goes: onto bag stacks that it joins with room, then into empty bag cells that take
    // it. The whole purchase fits, or nothing is bought.
    std::vector<ItemSlot*> bag = inventory ? inventory->GetOnlyInventoryItemSlots() : std::vector<ItemSlot*>{};
    // The purchase is tried out on these copies of the bag's contents, and the real cells are
    // written only after space and money are both confirmed.
    std::vector<std::shared_ptr<Item>> held;
    std::vector<int> amounts;
    for (const ItemSlot* cell : bag) {
        held.push_back(cell->GetItem());
        amounts.push_back(cell->Amount());
    }
    // Once false it stays false, and the remaining goods are not tried. A missing inventory counts
    // as no room, which also guarantees that inventory is not null past the refusal below.
    bool fits = inventory != nullptr;
    for (const ItemSlot* cell : deal)
        if (fits && cell->HasItem()) fits = PlanPlacement(bag, held, amounts, cell->GetItem(), cell->Amount());
    if (!stats || !fits || stats->Bruble.Value() < price) {
        ReturnItemToNpcInventory();
        ResetTotalPrice();
        return;
    }
    // TotalPrice is negative for a purchase, so adding it takes the money: 500 with a total of
    // -120 leaves 380.
    stats->Bruble.SetValue(stats->Bruble.Value() + TotalPrice);
    ShowMoney();
    // A cell that gains a good holds a copy of its own; the trader's stock stays as it was.
    for (std::size_t i = 0; i < bag.size(); ++i) {
        // The pointers differ only where the plan put a good into an empty cell; topped-up stacks
        // keep their item and change only in amount. A good spread over two empty cells is copied
        // once for each.
        if (bag[i]->GetItem() != held[i]) bag[i]->SetItem(held[i]->GetCopy());
        if (bag[i]->Amount() != amounts[i]) bag[i]->SetAmount(amounts[i]);
    }
    ClearTradeArea();
    // UploadCharacterOnChange listens to this event and refills the player cells from the new bag.
    inventory->OnContainerItemsChanged.Raise();
    SoundManager::PlaySound("Coins");
    ResetTotalPrice();
    StartTask(SaveLater());
    OnTradeDone.Raise();
}

void TradePanel::TrySell() {
    // Must be cleared before the bag changes. UploadCharacterOnChange takes a change while
    // IsSelling is set as a reason to drop the sale, and would reset TotalPrice before it is paid
    // out.
    if (TradePanelController* flags = Flags()) flags->IsSelling = false;
    PlayerStats* stats = Stats();
    float raw = 0;
    float experienceBase = 0;
    bool sold = false;
    for (const ItemSlot* cell : TradeCells()) {
        if (!cell->HasItem()) continue;
        raw += SaleValue(*cell->GetItem(), cell->Amount(), true);
        // Experience is based on the goods without their loaded rounds, while raw includes them.
        experienceBase += SaleValue(*cell->GetItem(), cell->Amount(), false);
        sold = true;
    }
    if (!sold) {
        ResetTotalPrice();
        return;
    }
    // Each bag cell takes what its player cell holds now: the units that went into the deal area leave exactly
    // the cells they came from, and units dragged back onto another player cell land there.
    const std::vector<ItemSlot*> cells = PlayerCells();
    const std::size_t n = std::min(cells.size(), mirrored_.size());
    // All player cells are read before the first bag cell is written, because a refill of the
    // mirror set off by a bag change would replace what is still to be read.
    std::vector<std::pair<std::shared_ptr<Item>, int>> kept;
    for (std::size_t i = 0; i < n; ++i)
        kept.emplace_back(cells[i]->GetItem(), cells[i]->HasItem() ? cells[i]->Amount() : 0);
    for (std::size_t i = 0; i < n; ++i) {
        ItemSlot* bag = mirrored_[i].Get();
        if (!bag) continue;
        // With 10 of 30 units in the deal area the player cell holds 20, and the bag cell is set
        // to 20. An emptied player cell passes null and 0 and so empties its bag cell.
        bag->SetItem(kept[i].first);
        bag->SetAmount(kept[i].second);
    }
    ClearTradeArea();

    if (stats) {
        // A sale whose value rounds to 0 earns no experience. Otherwise a base of 1000 at a
        // priceRatio of 0.5 gives 500 / 20 = 25, and less than 20 after the factor gives 0.
        // Reputation affects the money but not the experience.
        if (RoundHalfToEven(raw * priceRatio) != 0)
            stats->AddTradeExp(static_cast<int>(std::floor(experienceBase * priceRatio)) / 20);
        stats->Bruble.SetValue(stats->Bruble.Value() + TotalPrice);
    }
    ShowMoney();
    SoundManager::PlaySound("Coins");
    ResetTotalPrice();
    if (CharacterInventory* inventory = Inventory()) inventory->OnContainerItemsChanged.Raise();
    // Called directly as well, so the mirror is rebuilt even if Init found no inventory to listen
    // to.
    UploadCharacter();
    StartTask(SaveLater());
    OnTradeDone.Raise();
}

// --- Returning --------------------------------------------------------------------------------------------------

void TradePanel::ClearTradeArea() {
    // Removes only what the deal area shows. An unsold good is still in the bag, and a good from
    // the trader is still in his stock.
    for (ItemSlot* cell : TradeCells())
        if (cell->HasItem()) Empty(*cell);
}

void TradePanel::ReturnItemToNpcInventory() {
    const std::vector<ItemSlot*> npc = NpcCells();
    for (ItemSlot* cell : TradeCells()) {
        if (!cell->HasItem()) continue;
        // Searched again for each good, so a cell filled in the previous round is no longer taken
        // as free.
        auto free = std::find_if(npc.begin(), npc.end(), [](const ItemSlot* c) { return !c->HasItem(); });
        if (free != npc.end()) {
            (*free)->SetItem(cell->GetItem());
            (*free)->SetAmount(cell->Amount());
        }
        // The stock is endless: a good with no free cell to go back to is simply offered again next time.
        Empty(*cell);
    }
}

void TradePanel::ReturnItemsToPlayerInventory() {
    // The bag never gave anything up before a sale: it keeps every unit and is packed to the front.
    if (CharacterInventory* inventory = Inventory()) {
        const std::vector<ItemSlot*> bag = inventory->GetOnlyInventoryItemSlots();
        // The contents are gathered first because packing writes into cells that are also its
        // source. A bag of empty, A, empty, B becomes A, B, empty, empty.
        std::vector<std::pair<std::shared_ptr<Item>, int>> held;
        for (const ItemSlot* cell : bag)
            if (cell->HasItem()) held.emplace_back(cell->GetItem(), cell->Amount());
        for (std::size_t i = 0; i < bag.size(); ++i) {
            if (i < held.size()) {
                bag[i]->SetItem(held[i].first);
                bag[i]->SetAmount(held[i].second);
            } else if (bag[i]->HasItem()) {
                Empty(*bag[i]);
            }
        }
    }
    ClearTradeArea();
    // Rebuilds the mirror from the bag, which gives the player cells back the units that had been
    // dragged into the deal area.
    UploadCharacter();
}

void TradePanel::CancelBuyDeal() {
    // IsBuying is not touched here; CheckTradepanelEmpty clears it when a pricing pass finds the
    // deal area empty.
    ReturnItemToNpcInventory();
    ResetTotalPrice();
}

void TradePanel::OnClose() {
    ResetTotalPrice();
    TradePanelController* flags = Flags();
    // The flags choose which side gets its goods back, so they are read here and cleared only
    // afterwards.
    if (flags && flags->IsSelling) ReturnItemsToPlayerInventory();
    if (flags && flags->IsBuying) ReturnItemToNpcInventory();
    // Also empties a deal area that was filled while neither flag was set.
    ClearTradeArea();
    if (flags) flags->IsBuying = flags->IsSelling = false;
    if (UIGlobalController* switchboard = UIController ? UIController.Get() : UIGlobalController::Instance())
        switchboard->DeactivateTradePanel();
}

void TradePanel::UploadCharacterOnChange() {
    // The bag is what counts: should it change under a pending sale, that sale is dropped (it took nothing
    // yet) rather than sold from a mirror that no longer matches.
    TradePanelController* flags = Flags();
    // A pending purchase is kept, since its goods come from the trader and TryBuy looks for room
    // in the bag only when the deal is made.
    if (flags && flags->IsSelling) {
        ClearTradeArea();
        flags->IsSelling = false;
        ResetTotalPrice();
    }
    UploadCharacter();
}

void TradePanel::CheckTradepanelEmpty() {
    for (const ItemSlot* cell : TradeCells())
        if (cell->HasItem()) return;
    if (TradePanelController* flags = Flags()) flags->IsBuying = flags->IsSelling = false;
}

// The strings are the names under which fields and actions are bound, so renaming one breaks
// whatever refers to it. The fields are optional, which is why the code checks them before use.
// The inventory controller and the stats are not listed, as they arrive through Inject.
void TradePanel::Describe(engine::Schema<TradePanel>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("UIController", &TradePanel::UIController);
    schema.Optional("totalPriceText", &TradePanel::totalPriceText);
    schema.Optional("playerMoney", &TradePanel::playerMoney);
    schema.Optional("NPCName", &TradePanel::NPCName);
    schema.Optional("NPCRelation", &TradePanel::NPCRelation);
    schema.Optional("relationsText", &TradePanel::relationsText);
    schema.Optional("totalPlayerWeight", &TradePanel::totalPlayerWeight);
    schema.Optional("NPCPortret", &TradePanel::NPCPortret);
    schema.Optional("PlayerName", &TradePanel::PlayerName);
    schema.Optional("daysInZone", &TradePanel::daysInZone);
    schema.Optional("playerPortret", &TradePanel::playerPortret);
    schema.Optional("npcSlotsParent", &TradePanel::npcSlotsParent);
    schema.Optional("playerSlotParent", &TradePanel::playerSlotParent);
    schema.Optional("tradeSlotsParent", &TradePanel::tradeSlotsParent);
    schema.Optional("tradePanelController", &TradePanel::tradePanelController);
    schema.Action("TryDeal", &TradePanel::TryDeal);
    schema.Action("CancelBuyDeal", &TradePanel::CancelBuyDeal);
    schema.Action("OnClose", &TradePanel::OnClose);
}

}  // namespace greyfen
