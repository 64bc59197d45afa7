/*
 * Links a weapon's tooltip to the tooltips of its fitted sight and launcher. SetButton puts the
 * weapon's module into a helper slot, remembers the weapon's slot and arms the button; a press
 * runs OpenModule, which shows the helper slot in the tooltip and arms the exit button to lead
 * back to the weapon. Both kinds share this path, chosen by Kind, and OnDisable takes the handlers
 * off and empties the helper slots.
 */
#include "ui/weapon_modules/weapon_modification_buttons.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"

namespace greyfen {
namespace {

void Show(engine::Button* button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

}  // namespace

void WeaponModificationButtons::Inject(engine::Container& context) {
    // A controller set in the scene data wins over the container's.
    if (!inventorySystemController) inventorySystemController = context.TryResolve<InventorySystemController>();
}

// Prefers the tooltip wired to this component and falls back to the shared instance, so the result
// can still be null.
ItemToolTip* WeaponModificationButtons::Tooltip() const {
    if (auto* own = itemTooltip.Get()) return own;
    return ItemToolTip::Instance();
}

void WeaponModificationButtons::SetSightButton(BaseItemSlot* itemSlot) { SetButton(Kind::sight, itemSlot); }

void WeaponModificationButtons::SetLauncherButton(BaseItemSlot* itemSlot) { SetButton(Kind::launcher, itemSlot); }

void WeaponModificationButtons::SetButton(Kind kind, BaseItemSlot* itemSlot) {
    const bool sight = kind == Kind::sight;
    engine::UiText* text = sight ? SightButtonText.Get() : LauncherButtonText.Get();
    engine::Button* button = sight ? SightButton.Get() : LauncherButton.Get();
    ItemSlot* moduleSlot = sight ? sightSlot.Get() : launcherSlot.Get();
    // Cleared before the item is looked at, so a module name from the weapon shown before does not
    // stay when this one has none.
    if (text) text->SetText("");
    // The cast gives null for an empty slot as well as for an item that is not a weapon; both end
    // here with only the text cleared.
    const auto* weapon = itemSlot ? dynamic_cast<const Weapon*>(itemSlot->GetItem().get()) : nullptr;
    if (!weapon) return;
    // Both arms are converted to the base type, because a conditional needs one common type for
    // the two module classes.
    const std::shared_ptr<const Module> module =
        sight ? std::shared_ptr<const Module>(weapon->Sight) : std::shared_ptr<const Module>(weapon->Launcher);
    if (!module) {
        Show(button, false);
        return;
    }
    Show(button, true);
    // The module's name as the player reads it elsewhere, not its item key.
    if (text) text->SetText(text->Text() + "<color=green>+" + L::Localize("Stuff." + module->itemName) + "</color>\n");
    module->CurrentWeaponSlot = itemSlot;
    if (moduleSlot) {
        // The slot gets the weapon's own module, not a copy; the cast only drops the const that
        // came with reading it through a const weapon.
        moduleSlot->SetItem(std::const_pointer_cast<Module>(module));
        moduleSlot->SetAmount(1);
    }
    (sight ? sightWeaponSlot : launcherWeaponSlot) = itemSlot;
    if (!button) return;
    // One handler a button, whatever weapons were shown before: a press acts for the weapon shown now.
    if (sight) {
        button->OnClick.Remove(this, &WeaponModificationButtons::OnSightPressed);
        button->OnClick.Add(this, &WeaponModificationButtons::OnSightPressed);
    } else {
        button->OnClick.Remove(this, &WeaponModificationButtons::OnLauncherPressed);
        button->OnClick.Add(this, &WeaponModificationButtons::OnLauncherPressed);
    }
}

void WeaponModificationButtons::OnSightPressed() {
    engine::Log::Info("Sight button pressed");
    OpenModule(Kind::sight);
}

void WeaponModificationButtons::OnLauncherPressed() { OpenModule(Kind::launcher); }

// Shows the module from its helper slot, which SetButton must have filled; with an empty slot or
// no tooltip the press does nothing.
void WeaponModificationButtons::OpenModule(Kind kind) {
    const bool sight = kind == Kind::sight;
    ItemSlot* moduleSlot = sight ? sightSlot.Get() : launcherSlot.Get();
    ItemToolTip* tooltip = Tooltip();
    if (!moduleSlot || !moduleSlot->HasItem() || !tooltip) return;
    // Kept for OnExitPressed. The sight and the launcher each remember their own weapon slot, and
    // this one holds whichever was opened last.
    openedFrom = sight ? sightWeaponSlot : launcherWeaponSlot;
    tooltip->ActivateUnequipModuleButton();
    if (auto* controller = inventorySystemController.Get())
        controller->ShowTooltip(moduleSlot);
    else
        tooltip->ShowToolTip(moduleSlot);
    if (auto* exit = tooltip->exitButton.Get()) {
        // Removed first, so that opening a second module before leaving the first does not
        // register the handler twice.
        exit->OnClick.Remove(this, &WeaponModificationButtons::OnExitPressed);
        exit->OnClick.Add(this, &WeaponModificationButtons::OnExitPressed);
    }
}

void WeaponModificationButtons::OnExitPressed() {
    ItemToolTip* tooltip = Tooltip();
    if (!tooltip) return;
    // Clears all handlers, not just this one, and does so before the weapon's tooltip is filled,
    // so a handler added by that filling would remain.
    if (auto* exit = tooltip->exitButton.Get()) exit->OnClick.Clear();
    // A module's tooltip left by a tap beside it loses this way back at the tooltip's next filling.
    if (auto* weaponSlot = openedFrom.Get()) tooltip->ShowToolTip(weaponSlot);
    // The way back is used once; without a remembered slot, a press shows nothing.
    openedFrom = nullptr;
}

// Raises the click from code, so it takes the same path as a finger press and has the same
// conditions.
void WeaponModificationButtons::TriggerSightButton() {
    if (auto* button = SightButton.Get()) button->OnClick.Raise();
}

void WeaponModificationButtons::TriggerLauncherButton() {
    if (auto* button = LauncherButton.Get()) button->OnClick.Raise();
}

// The confirm buttons lose all their handlers, while the module buttons lose only those added
// here, so handlers from elsewhere stay on them.
void WeaponModificationButtons::OnDisable() {
    if (auto* button = SightButtonConfirmed.Get()) button->OnClick.Clear();
    if (auto* button = LauncherButtonConfirmed.Get()) button->OnClick.Clear();
    if (auto* button = SightButton.Get()) button->OnClick.Remove(this, &WeaponModificationButtons::OnSightPressed);
    if (auto* button = LauncherButton.Get())
        button->OnClick.Remove(this, &WeaponModificationButtons::OnLauncherPressed);
    // Emptying the helper slot does not unfit the module, since the weapon holds its own shared
    // pointer. Until SetButton fills the slot again, OpenModule returns early.
    if (auto* slot = sightSlot.Get(); slot && slot->HasItem()) slot->SetItem(nullptr);
    if (auto* slot = launcherSlot.Get(); slot && slot->HasItem()) slot->SetItem(nullptr);
}

// The module buttons and helper slots must be present in the scene data. The controller and the
// tooltip may be left out, as Inject and Tooltip look for substitutes.
void WeaponModificationButtons::Describe(engine::Schema<WeaponModificationButtons>& schema) {
    schema.Optional("SightButtonText", &WeaponModificationButtons::SightButtonText);
    schema.Optional("LauncherButtonText", &WeaponModificationButtons::LauncherButtonText);
    schema.Required("SightButton", &WeaponModificationButtons::SightButton);
    schema.Required("LauncherButton", &WeaponModificationButtons::LauncherButton);
    schema.Optional("SightButtonConfirmed", &WeaponModificationButtons::SightButtonConfirmed);
    schema.Optional("LauncherButtonConfirmed", &WeaponModificationButtons::LauncherButtonConfirmed);
    schema.Optional("itemTooltip", &WeaponModificationButtons::itemTooltip);
    schema.Optional("inventorySystemController", &WeaponModificationButtons::inventorySystemController);
    schema.Required("sightSlot", &WeaponModificationButtons::sightSlot);
    schema.Required("launcherSlot", &WeaponModificationButtons::launcherSlot);
    schema.Action("TriggerSightButton", &WeaponModificationButtons::TriggerSightButton);
    schema.Action("TriggerLauncherButton", &WeaponModificationButtons::TriggerLauncherButton);
}

}  // namespace greyfen
