/*
 * Runs the amount dialog in two modes, told apart by the target cell: a split fills freeSlot, a
 * trade fills dropItemSlot. Showing the dialog sets the source cell, the slider's range and the
 * texts, and slider moves then refresh the count and the price. The click handlers pass an amount
 * to the move methods, which fill the target before they reduce the source. Hiding drops both
 * targets, while currentSlot stays set until the next showing.
 */
#include "inventory/amount_dialog/item_separation_menu.h"

#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "model/items/item.h"
#include "player/stats/player_stats.h"
#include "world/units/entity.h"

#include <algorithm>
#include <cmath>

namespace greyfen {

void ItemSeparationMenu::OnCreate() {
    // The amount dialog of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        // Returning here keeps the surplus dialog from taking over instance_ or listening to the
        // slider.
        Destroy();
        return;
    }
    instance_ = this;
    if (engine::Slider* control = slider.Get()) control->OnValueChanged.Add(this, &ItemSeparationMenu::OnSliderChanged);
}

void ItemSeparationMenu::OnDestroy() {
    if (engine::Slider* control = slider.Get())
        control->OnValueChanged.Remove(this, &ItemSeparationMenu::OnSliderChanged);
    // A surplus dialog that destroyed itself must not clear the reference to the one in use.
    if (instance_.Get() == this) instance_.Reset();
}

void ItemSeparationMenu::OnSliderChanged(float value) {
    if (engine::UiText* label = count.Get()) label->SetText(NumberText(value));
    SetTotalPriceText(value);
}

int ItemSeparationMenu::ChosenAmount() const {
    const engine::Slider* control = slider.Get();
    // A slider value of 3.7 gives 3. Without a slider the amount is 0, which both move methods
    // refuse, so a confirm then only hides the dialog.
    return control ? static_cast<int>(std::trunc(control->Value())) : 0;
}

bool ItemSeparationMenu::IsShown() const {
    const engine::SceneObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

void ItemSeparationMenu::Show() {
    if (engine::SceneObject* shown = panel.Get()) shown->SetActive(true);
}

void ItemSeparationMenu::Forget() {
    dropItemSlot.Reset();
    freeSlot.Reset();
}

void ItemSeparationMenu::Hide() {
    if (engine::SceneObject* shown = panel.Get()) shown->SetActive(false);
    Forget();
}

void ItemSeparationMenu::ShowPriceLine(bool shown) {
    if (engine::UiText* line = totalPriceText.Get()) line->Owner().SetActive(shown);
    if (engine::SceneObject* all = allButton.Get()) all->SetActive(shown);
}

void ItemSeparationMenu::WriteTitle(const Item& item) {
    if (engine::UiText* title = text.Get())
        title->SetText(L::Localize("Button.Separate") + " " + L::Localize(item.NameKey()) + "?");
}

// The mode is not stored but read from the target cell, so it ends as soon as Forget or ShowMenu
// resets dropItemSlot.
bool ItemSeparationMenu::InTradeMode() const {
    const BaseItemSlot* target = dropItemSlot.Get();
    return target && target->ItemSlotType == ItemSlotType::tradePanel;
}

void ItemSeparationMenu::ShowMenu(BaseItemSlot* current, ItemSlot* free) {
    if (!current || !current->HasItem()) return;
    // A split never sends its units into a trade cell of an earlier showing.
    dropItemSlot.Reset();
    ShowPriceLine(false);
    if (free) freeSlot = free;
    currentSlot = current;
    if (engine::Slider* control = slider.Get()) {
        // The upper limit leaves at least one unit behind: a stack of 10 offers up to 9.
        control->SetRange(control->MinValue(), static_cast<float>(current->Amount() - 1));
        // Setting the value without its event skips OnSliderChanged, so the count is written by
        // hand below. The price line is hidden in this mode and needs no update.
        control->SetValueWithoutNotify(control->MinValue());
        if (engine::UiText* label = count.Get()) label->SetText(NumberText(control->Value()));
    }
    WriteTitle(*current->GetItem());
    Show();
}

void ItemSeparationMenu::ShowMenuTrade(BaseItemSlot* drag, BaseItemSlot* drop) {
    if (!drag || !drag->HasItem() || !drop || drop->ItemSlotType != ItemSlotType::tradePanel) return;
    freeSlot.Reset();
    currentSlot = drag;
    ShowPriceLine(true);
    const float all = static_cast<float>(drag->Amount());
    if (engine::Slider* control = slider.Get()) {
        control->SetRange(control->MinValue(), all);
        control->SetValueWithoutNotify(all);
        if (engine::UiText* label = count.Get()) label->SetText(NumberText(control->Value()));
    }
    dropItemSlot = drop;
    // The slider was set without its event, so the price is written here. This must come after
    // currentSlot is set, because the price is worked out from that cell's item.
    SetTotalPriceText(all);
    WriteTitle(*drag->GetItem());
    Show();
}

void ItemSeparationMenu::SetTotalPriceText(float value) {
    const TradePanel* window = tradePanel.Get();
    const Entity* npc = window ? window->NPCToTradeWith.Get() : nullptr;
    const BaseItemSlot* current = currentSlot.Get();
    // Without a trader or an item the line keeps its earlier text.
    if (!npc || !current || !current->HasItem()) return;
    const Item& item = *current->GetItem();
    // Truncated as in ChosenAmount, so that the price is for the same units that a confirm moves.
    const int n = static_cast<int>(std::trunc(value));
    const TradePanelController* flags = tradeController.Get();
    float total = 0;
    // A purchase shows as a negative sum: 3 units at 20 give -60.
    if (flags && flags->IsBuying) total = static_cast<float>(0 - item.BuyPrice * n);
    if (flags && flags->IsSelling) {
        total += static_cast<float>(item.SellPrice * n);
        const PlayerStats* stats = PlayerStats::Instance();
        const float trade = stats && stats->trade ? stats->trade->Value() : 0.0f;
        const auto fraction = npc->Fraction();
        const float reputation = stats && fraction ? static_cast<float>(stats->GetFractionReputation(*fraction)) : 0.0f;
        // The player gets a share of the sell price that starts at 0.3 and grows with the trade
        // stat and the standing with the trader's fraction. With trade 20 and reputation 40 it is
        // 0.1 + 0.3 + 0.1 = 0.5, so goods worth 200 bring 100. Without player stats it stays at
        // 0.3.
        total *= trade * 0.5f * 0.01f + 0.3f + reputation * 0.0025f;
    }
    // In the default rounding mode a half goes to the even neighbour: 2.5 is shown as 2.
    if (engine::UiText* line = totalPriceText.Get())
        line->SetText(NumberText(static_cast<float>(std::nearbyint(total))) + "\u0e3f");
}

void ItemSeparationMenu::AddStacks(ItemSlot* free, int amount, const std::shared_ptr<Item>& item) {
    BaseItemSlot* current = currentSlot.Get();
    // The item must be the very object the source cell still holds, not just one of the same kind.
    // Source and target must differ, or the same cell would be both raised and lowered.
    if (!free || !current || !item || current->GetItem() != item || free == current) return;
    amount = std::min(amount, current->Amount());
    if (amount < 1) return;
    if (!free->HasItem()) {
        // The units that stay and those that move are two items: one object is never held by two cells.
        std::shared_ptr<Item> moved = amount < current->Amount() ? item->GetCopy() : item;
        // Nothing has changed yet, so a failed copy leaves the source stack whole.
        if (!moved) return;
        free->SetItem(std::move(moved));
        free->SetAmount(amount);
    } else if (free->CanAddStack(*item, 1)) {
        // CanAddStack compares only the kind of item in a plain cell, so the limit is applied
        // here. With a limit of 20, 15 in the cell and 8 asked for, 5 move and 3 stay; a full cell
        // gives 0 and ends the move.
        amount = std::min(amount, item->maximumStacks - free->Amount());
        if (amount < 1) return;
        free->SetAmount(free->Amount() + amount);
    } else {
        // The cell was filled since it was found free: nothing is overwritten.
        return;
    }
    // Lowered last and by the capped amount, so that the total stays the same. When it reaches 0
    // the source cell lets go of its item, which by then is held by the target or merged into its
    // stack.
    current->SetAmount(current->Amount() - amount);
}

// Follows the same steps as AddStacks, but reads the item from the source cell itself and accepts
// any kind of cell as the target.
void ItemSeparationMenu::AddStacksTrade(BaseItemSlot* drop, int amount) {
    BaseItemSlot* current = currentSlot.Get();
    if (!drop || !current || !current->HasItem() || drop == current) return;
    // An own pointer rather than a reference into the cell keeps the item alive even if a listener
    // to the target's events empties the source.
    const std::shared_ptr<Item> item = current->GetItem();
    amount = std::min(amount, current->Amount());
    if (amount < 1) return;
    if (!drop->HasItem()) {
        std::shared_ptr<Item> moved = amount < current->Amount() ? item->GetCopy() : item;
        if (!moved) return;
        drop->SetItem(std::move(moved));
        drop->SetAmount(amount);
    } else if (drop->CanAddStack(*item, 1)) {
        amount = std::min(item->maximumStacks - drop->Amount(), amount);
        if (amount < 1) return;
        drop->SetAmount(drop->Amount() + amount);
    } else {
        return;
    }
    current->SetAmount(current->Amount() - amount);
}

void ItemSeparationMenu::OnClick_DropItem() {
    BaseItemSlot* current = currentSlot.Get();
    const int n = ChosenAmount();
    if (current && current->HasItem()) {
        const std::shared_ptr<Item> item = current->GetItem();
        if (InTradeMode())
            AddStacksTrade(dropItemSlot.Get(), n);
        else if (ItemSlot* free = freeSlot.Get())
            AddStacks(free, n, item);
    }
    // The dialog closes even when nothing could be moved.
    Hide();
}

void ItemSeparationMenu::OnClick_DropAllItems() {
    BaseItemSlot* target = dropItemSlot.Get();
    BaseItemSlot* current = currentSlot.Get();
    // These early returns leave the dialog open, unlike a confirm.
    if (!InTradeMode() || !current) return;
    if (dynamic_cast<EquipmentSlot*>(target)) return;
    // As confirm, for the whole stack: onto an empty cell, or onto the same item up to its limit.
    AddStacksTrade(target, current->Amount());
    Hide();
}

// Each use of these references checks for null, so a layout may leave some of them out. The three
// cell references are not listed because the showing methods set them at run time.
void ItemSeparationMenu::Describe(engine::Schema<ItemSeparationMenu>& schema) {
    schema.Optional("slider", &ItemSeparationMenu::slider);
    schema.Optional("count", &ItemSeparationMenu::count);
    schema.Optional("text", &ItemSeparationMenu::text);
    schema.Optional("tradeController", &ItemSeparationMenu::tradeController);
    schema.Optional("totalPriceText", &ItemSeparationMenu::totalPriceText);
    schema.Optional("tradePanel", &ItemSeparationMenu::tradePanel);
    schema.Optional("panel", &ItemSeparationMenu::panel);
    schema.Optional("allButton", &ItemSeparationMenu::allButton);
    schema.Action("OnClick_DropItem", &ItemSeparationMenu::OnClick_DropItem);
    schema.Action("OnClick_DropAllItems", &ItemSeparationMenu::OnClick_DropAllItems);
    schema.Action("Hide", &ItemSeparationMenu::Hide);
}

}  // namespace greyfen
