/*
 * Asks how much of a stack to put down and hands that amount to the drop manager. ShowMenu
 * remembers the cell and sets up the slider; the two click actions both go through Drop, which
 * checks the rarity, places the units and only then lowers the cell's amount. The dialog closes
 * when Drop succeeds or the remembered cell no longer holds an item, and stays open when Drop
 * refuses.
 */
#include "inventory/drops/drop_item_menu.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "inventory/base_item_slot.h"
#include "inventory/drops/drop_manager.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <algorithm>
#include <cmath>

namespace greyfen {

void DropItemMenu::Describe(engine::Schema<DropItemMenu>& schema) {
    schema.Optional("slider", &DropItemMenu::slider);
    schema.Optional("count", &DropItemMenu::count);
    schema.Optional("text", &DropItemMenu::text);
    schema.Optional("panel", &DropItemMenu::panel);
    schema.Action("OnClick_DropItem", &DropItemMenu::OnClick_DropItem);
    schema.Action("OnClick_DropAllItems", &DropItemMenu::OnClick_DropAllItems);
    schema.Action("Hide", &DropItemMenu::Hide);
}

void DropItemMenu::Inject(engine::Container& container) {
    if (auto* manager = container.TryResolve<DropManager>()) dropManager = manager;
}

void DropItemMenu::OnCreate() {
    // The drop dialog of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
    // The listener added here is removed in OnDestroy, since the slider is a separate object that
    // may outlive the dialog.
    if (engine::Slider* control = slider.Get()) control->OnValueChanged.Add(this, &DropItemMenu::OnSliderChanged);
}

void DropItemMenu::OnDestroy() {
    if (engine::Slider* control = slider.Get()) control->OnValueChanged.Remove(this, &DropItemMenu::OnSliderChanged);
    if (instance_.Get() == this) instance_.Reset();
}

void DropItemMenu::OnSliderChanged(float value) {
    if (engine::UiText* label = count.Get()) label->SetText(NumberText(value));
}

// The injected manager comes first; the scene's published one stands in when none was injected.
DropManager* DropItemMenu::Manager() const { return dropManager ? dropManager.Get() : DropManager::Instance(); }

bool DropItemMenu::IsShown() const {
    const engine::SceneObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

void DropItemMenu::Hide() {
    if (engine::SceneObject* shown = panel.Get()) shown->SetActive(false);
    // The cell is forgotten with the dialog, so a later click cannot drop from an earlier choice.
    _itemSlot.Reset();
}

void DropItemMenu::ShowMenu(BaseItemSlot* slot) {
    if (!slot || !slot->HasItem()) return;
    _itemSlot = slot;
    if (engine::Slider* control = slider.Get()) {
        // The range is set before the value, so that the value is placed within the new stack's
        // limits.
        control->SetRange(control->MinValue(), static_cast<float>(slot->Amount()));
        control->SetValueWithoutNotify(control->MinValue());
        // The value was set without notice, so the label is refreshed by hand; otherwise it would
        // keep the number of the previous stack.
        OnSliderChanged(control->Value());
    }
    if (engine::UiText* question = text.Get())
        question->SetText(L::Localize("Drops.Drop") + " " + L::Localize(slot->GetItem()->NameKey()) + "?");
    if (engine::SceneObject* shown = panel.Get()) shown->SetActive(true);
}

bool DropItemMenu::Drop(BaseItemSlot& slot, int amount) {
    const std::shared_ptr<Item> item = slot.GetItem();
    if (!item) return false;
    if (!DropManager::MayBeDropped(*item)) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Error"), L::Localize("DescWords.CantDrop"));
        return false;
    }
    DropManager* manager = Manager();
    Character* character = PlayerFactory::LocalCharacter();
    if (!manager || !character) return false;
    // The stack may have shrunk while the dialog was open: 8 asked of a cell that now holds 5
    // drops 5.
    amount = std::min(amount, slot.Amount());
    // The units leave the cell only once they lie somewhere.
    if (amount > 0 && !manager->DropItem(character->Owner().Position(), item, amount)) return false;
    // An amount of 0 skips the manager, leaves the cell as it is and still counts as success, so
    // the dialog closes.
    slot.SetAmount(slot.Amount() - amount);
    return true;
}

void DropItemMenu::OnClick_DropItem() {
    BaseItemSlot* slot = _itemSlot.Get();
    // The cell may have been emptied since the dialog opened; then there is nothing left to ask
    // about.
    if (!slot || !slot->HasItem()) return Hide();
    const engine::Slider* control = slider.Get();
    // Part units are cut off, so 3.7 drops 3. Without a slider the amount is 0.
    const int amount = control ? static_cast<int>(std::trunc(control->Value())) : 0;
    if (Drop(*slot, amount)) Hide();
}

void DropItemMenu::OnClick_DropAllItems() {
    BaseItemSlot* slot = _itemSlot.Get();
    if (!slot || !slot->HasItem()) return Hide();
    if (Drop(*slot, slot->Amount())) Hide();
}

}  // namespace greyfen
