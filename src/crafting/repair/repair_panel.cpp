/*
 * Runs the repairer's window around one cell. While the panel is shown, a routine calls
 * UpdatePrice, which sends unrepairable items back to the bag, prices a repairable one and fills
 * in the caption. RepairItem works the price out again, restores the item, moves it through
 * GiveBack and then takes the rubles. The button, a refusal, a repair and hiding all use GiveBack
 * to send the item to the bag; stuck_ remembers the one that did not fit, so its popup and sound
 * are not repeated. OnEnable and OnDisable pair up the slot events through listening_.
 */
#include "crafting/repair/repair_panel.h"

#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "crafting/toolset/panel_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <string>

namespace greyfen {
namespace {

engine::Ref<RepairPanel>& Current() {
    static engine::Ref<RepairPanel> current;
    return current;
}

/// The worn-down item in the cell that the repairer takes, or nullptr.
WearableItem* Repairable(const BaseItemSlot* cell) {
    if (!cell || !cell->HasItem() || RepairPanel::IsRefused(*cell->GetItem())) return nullptr;
    auto* worn = dynamic_cast<WearableItem*>(cell->GetItem().get());
    // DurabilityPercent is a fraction, so 0.5 compares as 50 against 100; an item at full
    // durability yields nullptr and is treated like one that cannot be repaired.
    return worn && worn->DurabilityPercent() * 100.0F < 100.0F ? worn : nullptr;
}

}  // namespace

RepairPanel* RepairPanel::singleton() { return Current().Get(); }

void RepairPanel::Describe(engine::Schema<RepairPanel>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("repairSlot", &RepairPanel::repairSlot);
    schema.Optional("repairButton", &RepairPanel::repairButton);
    schema.Optional("repairButtonText", &RepairPanel::repairButtonText);
    schema.Optional("description", &RepairPanel::description);
    schema.Optional("coef", &RepairPanel::coef);
    schema.Optional("free", &RepairPanel::free);
    schema.Optional("draggableItem", &RepairPanel::draggableItem);
    schema.Optional("bruble", &RepairPanel::bruble);
    schema.Optional("neuro", &RepairPanel::neuro);
    schema.Action("RepairItem", &RepairPanel::RepairItem);
    schema.Action("TakeItem", &RepairPanel::TakeItemButton);
}

void RepairPanel::OnCreate() { Current() = this; }

void RepairPanel::OnEnable() {
    ItemContainer::OnEnable();
    const PlayerStats* stats = PlayerStats::Instance();
    const double craft = stats && stats->craft ? stats->craft->Value() : 0.0;
    // Each point of craft takes 0.005 off the ratio: coef 1 and craft 100 give 0.5. The result has
    // no lower limit here; Charge supplies the floor. Without player stats the craft counts as 0.
    price_ratio = static_cast<float>(static_cast<double>(coef) - 0.005 * craft);
    ShowObject(repairButton, false);
    repairPrice = 0;
    SetText(description, {});
    if (ItemSlot* cell = repairSlot.Get()) SetItemSlots({cell});
    Listen(true);
    StartRoutine(PriceRoutine());
    RefreshMoney();
}

void RepairPanel::OnDisable() {
    Listen(false);
    DragAndDropManager::EndDrag(draggableItem.Get());
    // The item itself goes back; what finds no room stays in the cell, quietly (nobody may be there to read a
    // popup), and the character's save keeps the cell with the bag in the same write.
    if (repairSlot && repairSlot->HasItem()) {
        GiveBack(false);
        if (InventorySystemController* controller = LocalInventoryController()) controller->SaveItems();
    }
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->CloseRepairPanel();
}

void RepairPanel::Listen(bool on) {
    // Repeated calls with the same state return here, so no handler is added twice or removed
    // without having been added.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        SubscribeSlots();
        OnRightClickEvent.Add(this, &RepairPanel::ShowTooltip);
        OnBeginDragEvent.Add(this, &RepairPanel::BeginDrag);
        OnDragEvent.Add(this, &RepairPanel::Drag);
        OnEndDragEvent.Add(this, &RepairPanel::EndDrag);
        OnDropEvent.Add(this, &RepairPanel::TryDrop);
    } else {
        UnsubscribeSlots();
        OnRightClickEvent.Remove(this, &RepairPanel::ShowTooltip);
        OnBeginDragEvent.Remove(this, &RepairPanel::BeginDrag);
        OnDragEvent.Remove(this, &RepairPanel::Drag);
        OnEndDragEvent.Remove(this, &RepairPanel::EndDrag);
        OnDropEvent.Remove(this, &RepairPanel::TryDrop);
    }
}

engine::Routine RepairPanel::PriceRoutine() {
    for (;;) {
        // The pass comes before the wait, so the window shows its text as soon as the routine runs
        // instead of one period later.
        UpdatePrice();
        co_await engine::Seconds(kPricePeriod);
    }
}

void RepairPanel::RefreshMoney() {
    const PlayerStats* stats = PlayerStats::Instance();
    SetText(bruble, "฿: " + std::to_string(stats ? TruncateToInt(stats->Bruble.Value()) : 0));
    SetText(neuro, "Ⓝ: " + std::to_string(stats ? TruncateToInt(stats->NEuro.Value()) : 0));
}

// --- Price --------------------------------------------------------------------------------------------------

float RepairPanel::GetRarityCoef(std::string_view rarity) {
    if (rarity == "Mythical") return 2.0F;
    if (rarity == "Legend") return 1.0F;
    if (rarity == "Rare" || rarity == "Unique") return 0.5F;
    if (rarity == "Special") return 0.2F;
    return 0.25F;  // Common, Modified and any other name
}

bool RepairPanel::IsRefused(const Item& item) {
    switch (item.Type) {
        case ItemType::Consumable:
        case ItemType::Artifact:
        case ItemType::Backpack:
        case ItemType::Stuff:
        case ItemType::Talisman:
            return true;
        default:
            return false;
    }
}

int RepairPanel::PriceOf(const WearableItem& item) {
    const float buy = static_cast<float>(item.BuyPrice);
    // With a buy price of 1000 and durability 0.5, missing is 500, and a Rare item at 0.5 gives a
    // price of 250.
    const float missing = buy - item.DurabilityPercent() * buy;
    return TruncateToInt(missing * GetRarityCoef(EnumName(item.rarityType)));
}

int RepairPanel::Charge() const {
    if (free) return 0;
    // Works from the repairPrice field, so that has to be set first. A price of 250 at ratio 0.5
    // costs 125; a price of 1 would truncate to 0 and is raised to 1, as is a negative product.
    return std::max(1, TruncateToInt(static_cast<float>(price_ratio * static_cast<float>(repairPrice))));
}

void RepairPanel::UpdatePrice() {
    repairPrice = 0;
    SetText(description, {});
    const BaseItemSlot* cell = repairSlot.Get();
    // An empty cell shows the instruction with no price. A refused item shows it too, and is sent
    // back to the bag; if it finds no room it is tried again on the next pass.
    if (!cell || !cell->HasItem() || IsRefused(*cell->GetItem())) {
        SetText(description, L::Localize("DescWords.RepairInstruction"));
        if (cell && cell->HasItem()) ReturnItem();
        ShowObject(repairButton, false);
        return;
    }
    WearableItem* worn = Repairable(cell);
    if (!worn) {
        ReturnItem();
        ShowObject(repairButton, false);
        return;
    }
    repairPrice = PriceOf(*worn);
    const std::string rarity = EnumName(worn->rarityType);
    SetText(description,
            L::Localize("DescWords.Complexity") + ":  <color=" + ItemRarityColors::GetRarityColorHex(rarity) + ">\n" +
                L::Localize("DescWords.Quality" + rarity) + "</color>\n" + L::Localize("DescWords.Durability") +
                ": <color=yellow>\n" + std::to_string(TruncateToInt(worn->DurabilityPercent() * 100.0F)) + "%</color>");
    ShowObject(repairButton, true);
    const int charge = free ? 0 : Charge();
    repairPrice = std::max(1, repairPrice);
    SetText(repairButtonText,
            free ? "<color=cyan>" + L::Localize("DescWords.RepairFree") + "</color>"
                 : L::Localize("DescWords.Repair") + "<color=lime>(-" + std::to_string(charge) + "฿)</color>");
}

// --- Repair -------------------------------------------------------------------------------------------------

void RepairPanel::RepairItem() {
    ItemSlot* cell = repairSlot.Get();
    if (!cell || !cell->HasItem()) return;
    // The charge is that of the item in the cell now, not of the last pass: the item may have just changed.
    WearableItem* worn = Repairable(cell);
    PlayerStats* stats = PlayerStats::Instance();
    if (!worn || !stats) {
        UpdatePrice();
        RefreshMoney();
        return;
    }
    repairPrice = std::max(1, PriceOf(*worn));
    const int charge = Charge();
    // Checked before anything is touched, so too few rubles leave item and balance as they were.
    if (stats->Bruble.Value() < static_cast<float>(charge)) return RefreshMoney();
    // A weapon is restored in place, for the reason given in GiveBack; other items are swapped for
    // a repaired copy, which leaves the held object unchanged.
    std::shared_ptr<Item> repaired = dynamic_cast<Weapon*>(worn) ? cell->GetItem() : cell->GetItem()->GetCopy();
    if (auto* fresh = dynamic_cast<WearableItem*>(repaired.get())) fresh->Durability = fresh->MaxDurability;
    // Read before SetItem and written back after it, so the count does not depend on what SetItem
    // does to it.
    const int amount = cell->Amount();
    cell->SetItem(repaired);
    cell->SetAmount(amount);
    SoundManager::PlaySound("Craft");
    // Paid and repaired: it goes into the bag, or stays in the cell, whole, when the bag is full.
    GiveBack(true);
    // The repaired item goes into the record first, so that the write of the rubles stores it too: a kill at
    // any moment finds the rubles paid and the item whole, or neither.
    InventorySystemController* controller = LocalInventoryController();
    if (controller) controller->RecordItems();
    stats->Bruble.SetValue(stats->Bruble.Value() - static_cast<float>(charge));
    if (controller) controller->SaveManually();
    RefreshMoney();
}

bool RepairPanel::GiveBack(bool tell) {
    ItemSlot* cell = repairSlot.Get();
    if (!cell || !cell->HasItem()) return true;
    const std::shared_ptr<Item> held = cell->GetItem();
    CharacterInventory* bag = LocalBag();
    // The item itself: a copy would lose what makes it this one (a weapon's signature, modules, rounds).
    if (bag && bag->AddItem(held, cell->Amount())) {
        // The cell is emptied only after the bag has accepted the item, so a full or absent bag
        // cannot lose it.
        stuck_.reset();
        cell->SetItem(nullptr);
        cell->SetAmount(0);
        return true;
    }
    // Compares the object itself, so the popup appears at the first failed try and not on the
    // passes that follow; a success clears the mark. A quiet try leaves stuck_ alone, so the next
    // telling one can still show it.
    if (tell && stuck_.lock() != held) ShowNoFreeSpace();
    if (tell) stuck_ = held;
    return false;
}

bool RepairPanel::TakeItem() { return GiveBack(true); }

bool RepairPanel::ReturnItem() {
    if (!repairSlot || !repairSlot->HasItem()) return true;
    // Has to be read before GiveBack, which marks the item as stuck. The first failure then still
    // sounds, while repeats every 0.2 s stay silent; a return that succeeds sounds in both cases.
    const bool wasStuck = stuck_.lock() == repairSlot->GetItem();
    const bool back = GiveBack(true);
    if (back || !wasStuck) SoundManager::PlaySound("Error");
    return back;
}

// --- Cell gestures ------------------------------------------------------------------------------------------

void RepairPanel::TryDrop(BaseItemSlot* target) {
    DragAndDropManager* drags = DragAndDropManager::Instance();
    BaseItemSlot* dragged = drags ? drags->CurrentDraggableItemSlot() : nullptr;
    if (!target || !dragged || !dragged->HasItem() || dragged == target) return;
    const auto* worn = dynamic_cast<const WearableItem*>(dragged->GetItem().get());
    if (!worn) return;
    // A stack or a whole item is turned away with a sound; one that is not wearable was ignored
    // silently above. Refused kinds are not tested here: the next UpdatePrice sends them back.
    if (dragged->Amount() >= 2 || worn->Durability == worn->MaxDurability) {
        SoundManager::PlaySound("Error");
        return;
    }
    // Held by its own pointer, because the slot it came from is overwritten before the target
    // takes it.
    const std::shared_ptr<Item> incoming = dragged->GetItem();
    const int incomingAmount = dragged->Amount();
    if (target->HasItem()) {
        const std::shared_ptr<Item>& outgoing = target->GetItem();
        const int outgoingAmount = target->Amount();
        dragged->SetItem(outgoing);
        dragged->SetAmount(outgoingAmount);
        // After the swap the source slot holds the other item, so the manager's current slot is
        // cleared rather than left pointing at it.
        drags->SetCurrentDraggableItemSlot(nullptr);
    } else {
        dragged->SetItem(nullptr);
        dragged->SetAmount(0);
    }
    target->SetItem(incoming);
    target->SetAmount(incomingAmount);
}

void RepairPanel::BeginDrag(BaseItemSlot* slot) {
    if (slot && slot->HasItem()) DragAndDropManager::BeginDrag(slot, draggableItem.Get());
}

void RepairPanel::Drag(BaseItemSlot* slot) { DragAndDropManager::PlaceIcon(slot, draggableItem.Get()); }

void RepairPanel::EndDrag(BaseItemSlot* slot) {
    (void)slot;
    DragAndDropManager::EndDrag(draggableItem.Get());
}

void RepairPanel::ShowTooltip(BaseItemSlot* slot) { (void)slot; }

}  // namespace greyfen
