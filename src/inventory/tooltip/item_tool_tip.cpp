/*
 * Fills the item tooltip and carries out its buttons. ShowToolTip checks the cell and passes it to
 * Fill, which stores the cell in showSlot, the item in showItem and the usable kinds in
 * useContext_, then sets texts, pictures and buttons to suit the item and shows the window. The
 * button handlers run later and act on those stored values, so they concern whatever was filled
 * last. Taking a module off its weapon runs as a routine, because the weapon's icon is rebuilt
 * before the tooltip goes back to the weapon.
 */
#include "inventory/tooltip/item_tool_tip.h"

#include "core/popups/messenger.h"
#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "core/text/quality_text.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_item_menu.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/tooltip/tooltip_texts.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "inventory/use/use_handler.h"
#include "inventory/weapon_icons/weapon_sprite_combiner.h"
#include "model/items/ammo.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/craft_parts.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/launcher_module.h"
#include "model/items/module.h"
#include "model/items/pants.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/stuff.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/hud/cooldown_visual.h"
#include "ui/tooltip/modifier_value_image.h"
#include "ui/weapon_modules/weapon_modification_buttons.h"

#include <algorithm>
#include <vector>

namespace greyfen {
namespace {

// An unset label is skipped, so a scene may leave out any text of the tooltip. The same holds for
// the two helpers below, which let Fill set its controls without testing each one.
void SetText(const engine::Ref<engine::UiText>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the whole object that carries the component, where Show takes the object itself.
template <class T>
void ShowOwner(const engine::Ref<T>& component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}

/// The container window is open: nothing of the bag is used or read meanwhile.
bool ContainerWindowOpen(const engine::SceneObject& anywhere) {
    // The window is looked up in the scene at each call, and one that exists but is hidden, by
    // itself or through a parent, does not count as open.
    auto* window = anywhere.GetScene().FindComponent<StashUI>(true);
    return window && window->Owner().ActiveInHierarchy();
}

}  // namespace

// Binds fields and actions by the names given here, so renaming a string breaks the scenes that
// use it. The fields are optional, which is why the code tests each reference before use.
void ItemToolTip::Describe(engine::Schema<ItemToolTip>& schema) {
    schema.Optional("itemName", &ItemToolTip::itemName);
    schema.Optional("itemDescription", &ItemToolTip::itemDescription);
    schema.Optional("itemModifiers", &ItemToolTip::itemModifiers);
    schema.Optional("itemModifiersValues", &ItemToolTip::itemModifiersValues);
    schema.Optional("weaponModifiers", &ItemToolTip::weaponModifiers);
    schema.Optional("weaponModifiersValues", &ItemToolTip::weaponModifiersValues);
    schema.Optional("itemRarity", &ItemToolTip::itemRarity);
    schema.Optional("WeaponType", &ItemToolTip::WeaponType);
    schema.Optional("weaponWeightAndPriceValue", &ItemToolTip::weaponWeightAndPriceValue);
    schema.Optional("weaponWeightAndPrice", &ItemToolTip::weaponWeightAndPrice);
    schema.Optional("ammoTypeText", &ItemToolTip::ammoTypeText);
    schema.Optional("weaponTypeText", &ItemToolTip::weaponTypeText);
    schema.Optional("moduleUsedByText", &ItemToolTip::moduleUsedByText);
    schema.Optional("itemImage", &ItemToolTip::itemImage);
    schema.Optional("itemRarityBorder", &ItemToolTip::itemRarityBorder);
    schema.Optional("ammoImage", &ItemToolTip::ammoImage);
    schema.Optional("modifierValueImage", &ItemToolTip::modifierValueImage);
    schema.Optional("icons", &ItemToolTip::icons);
    schema.Optional("weaponModificationButtons", &ItemToolTip::weaponModificationButtons);
    schema.Optional("equipButton", &ItemToolTip::equipButton);
    schema.Optional("useButton", &ItemToolTip::useButton);
    schema.Optional("useButtonText", &ItemToolTip::useButtonText);
    schema.Optional("unloadWeaponButton", &ItemToolTip::unloadWeaponButton);
    schema.Optional("unequipModuleButton", &ItemToolTip::unequipModuleButton);
    schema.Optional("exitButton", &ItemToolTip::exitButton);
    schema.Optional("dropButton", &ItemToolTip::dropButton);
    schema.Optional("tooltipUnloadButton", &ItemToolTip::tooltipUnloadButton);
    schema.Optional("separationMenuButton", &ItemToolTip::separationMenuButton);
    schema.Optional("binButton", &ItemToolTip::binButton);
    schema.Optional("unequipButton", &ItemToolTip::unequipButton);
    schema.Optional("buyButton", &ItemToolTip::buyButton);
    schema.Optional("sellButton", &ItemToolTip::sellButton);
    schema.Optional("tradePanelController", &ItemToolTip::tradePanelController);
    // OnUse, OnUseToolset and OnReadMagazine are not among the actions: they share one button, and
    // Fill attaches the one that suits the item.
    schema.Action("HideToolTip", &ItemToolTip::HideToolTip);
    schema.Action("Equip", &ItemToolTip::Equip);
    schema.Action("OnClickDropItem", &ItemToolTip::OnClickDropItem);
    schema.Action("OnBinClick", &ItemToolTip::OnBinClick);
    schema.Action("OnClickUnload", &ItemToolTip::OnClickUnload);
    schema.Action("OnClickUnequip", &ItemToolTip::OnClickUnequip);
    schema.Action("ShowSeparationMenu", &ItemToolTip::ShowSeparationMenu);
    schema.Action("OnClickUnequipModule", &ItemToolTip::OnClickUnequipModule);
    schema.Action("OnClickBuy", &ItemToolTip::OnClickBuy);
    schema.Action("OnClickSell", &ItemToolTip::OnClickSell);
    schema.Action("ClearAllText", &ItemToolTip::ClearAllText);
}

void ItemToolTip::Inject(engine::Container& container) {
    // A controller set in the scene has priority. If the container has none either, the reference
    // stays empty and the handlers that need it skip that step.
    if (!inventorySystemController)
        if (auto* controller = container.TryResolve<InventorySystemController>())
            inventorySystemController = controller;
}

void ItemToolTip::OnCreate() { Init(); }

// Makes this tooltip the current one and starts it hidden. It may run again without harm, since
// the equip handler is removed before it is added and one click therefore equips once.
void ItemToolTip::Init() {
    instance_ = this;
    Owner().SetActive(false);
    if (equipButton) {
        equipButton->OnClick.Remove(this, &ItemToolTip::Equip);
        equipButton->OnClick.Add(this, &ItemToolTip::Equip);
    }
}

void ItemToolTip::OnDestroy() {
    // Only the current tooltip clears the reference; one that another has replaced leaves it
    // alone.
    if (instance_.Get() == this) instance_.Reset();
}

void ItemToolTip::Update() {
    // Labels and values are two separate texts read line by line, so they need the same font size
    // to stay level. The size is set only when it differs.
    if (itemModifiers && itemModifiersValues && itemModifiersValues->Size() != itemModifiers->Size())
        itemModifiersValues->SetSize(itemModifiers->Size());
}

// Brings back the controls that Fill hides for a drop container or a mounted module. The
// separation button is not here because each filling decides it from the amount.
void ItemToolTip::OnDisable() {
    Show(dropButton, true);
    Show(tooltipUnloadButton, true);
    Show(binButton, true);
    SetText(weaponModifiers, {});
    SetText(weaponModifiersValues, {});
}

void ItemToolTip::ClearAllText() {
    for (const auto* label : {&itemModifiers, &itemModifiersValues, &weaponModifiers, &weaponModifiersValues})
        SetText(*label, {});
}

void ItemToolTip::ShowToolTip(BaseItemSlot* slot) {
    // A null or empty cell changes nothing: a tooltip already shown keeps its item. Fill relies on
    // this check, as it uses the item without testing it.
    if (!slot || !slot->HasItem()) return;
    Fill(*slot);
}

void ItemToolTip::HideToolTip() {
    // The use handler goes with the showing it was attached for.
    if (useButton) useButton->OnClick.Clear();
    Owner().SetActive(false);
}

void ItemToolTip::UnsubscribeFromCooldown() {
    BaseItemSlot* slot = showSlot.Get();
    if (!slot || !slot->CooldownEffect) return;
    // An overlay with its own cooldown component is told to switch itself off; one without it is
    // simply hidden.
    if (auto* overlay = slot->CooldownEffect->GetComponent<CooldownVisual>())
        overlay->DisableItself();
    else
        slot->CooldownEffect->SetActive(false);
}

// To be called before ShowToolTip opens a module from its weapon. The flag makes the next filling
// keep the exit button's way back and offer the unequip button, and that filling clears it once it
// has shown the module.
void ItemToolTip::ActivateUnequipModuleButton() {
    isModuleSlotPressed = true;
    // UnequipModuleRoutine locks this button as it starts, so it has to be released for the next
    // module.
    if (unequipModuleButton) unequipModuleButton->SetInteractable(true);
}

// --- Filling ------------------------------------------------------------------------------------------------

void ItemToolTip::Fill(BaseItemSlot& slot) {
    Item& item = *slot.GetItem();
    // The way back to a weapon's tooltip, which its modification buttons give the exit button when they open
    // one of its modules, belongs to that module's showing: any other filling ends it, so that closing a later
    // tooltip (the first one left by a tap beside it) does not bring back that weapon's.
    if (!isModuleSlotPressed && exitButton) exitButton->OnClick.Clear();
    // A module shown from its weapon stays mounted: dropping or destroying it there would act on a copy.
    const bool mountedModule = isModuleSlotPressed && dynamic_cast<Module*>(&item) != nullptr;
    // The controls that some cells hide come back for each filling, as they do when the tooltip hides.
    for (const auto* control : {&dropButton, &binButton, &tooltipUnloadButton}) Show(*control, true);
    SetText(itemModifiers, {});
    SetText(itemModifiersValues, {});
    SetText(moduleUsedByText, {});
    // The weapon columns of an earlier weapon go too, when the tooltip is filled again while shown.
    SetText(weaponModifiers, {});
    SetText(weaponModifiersValues, {});
    showSlot = &slot;
    // Holding the item here keeps it alive for the button handlers, even after its cell has been
    // emptied or given something else.
    showItem = slot.GetItem();
    // Cleared at each filling, since the tooltip can be filled again without being hidden and
    // would otherwise keep the handler of the previous item.
    if (useButton) useButton->OnClick.Clear();
    // Hidden first and shown again further down only for the items that call for them.
    for (const auto* button : {&equipButton, &useButton, &unequipModuleButton}) ShowOwner(*button, false);
    Show(sellButton, false);
    Show(buyButton, false);

    const engine::Color rarityColor = item.Rare().Color;
    SetText(itemRarity, QualityText(EnumName(item.rarityType)));
    if (itemRarity) itemRarity->SetColor(rarityColor);

    // Offered only when the cell is an equipment cell.
    Show(unequipButton, dynamic_cast<EquipmentSlot*>(&slot) != nullptr);
    // The cell's type decides the side of a trade: goods of the trader can be bought, goods in the
    // character's trade cells sold, and elsewhere neither button shows.
    Show(buyButton, slot.ItemSlotType == ItemSlotType::npcTrade);
    Show(sellButton, slot.ItemSlotType == ItemSlotType::characterTrade);

    // Each cast that does not match leaves a null pointer, so the steps below and the handlers can
    // test the field to learn the item's kind.
    useContext_ = {&slot, std::dynamic_pointer_cast<UsableItem>(showItem), std::dynamic_pointer_cast<Toolset>(showItem),
                   std::dynamic_pointer_cast<Stuff>(showItem)};
    // These three share the use button. The toolset and magazine steps clear its handlers before
    // adding their own, so the last step that applies decides what a click does.
    if (useContext_.usableItem) ShowUsable(slot);
    if (useContext_.toolset && !ContainerWindowOpen(Owner())) ShowToolset(slot);
    if (useContext_.stuff && useContext_.stuff->Category == Category::Magazine) ShowMagazine(slot);
    if (dynamic_cast<CraftParts*>(&item) || dynamic_cast<SparePart*>(&item)) {
        // ComposeDescription has to run before itemDescription is read, as the label takes its
        // text from there. The same order holds for the other kinds below.
        item.ComposeDescription(slot);
        SetText(itemModifiers, item.itemDescription);
    }

    // Name and description.
    std::string name = L::Localize(item.NameKey());
    // A spare part also names the first entry of its used list: category "A" with first entry "B"
    // adds the text found under the key "A.B". With an empty list the plain name stays, and
    // front() is not reached.
    if (auto* part = dynamic_cast<SparePart*>(&item); part && !part->used.empty())
        name += " " + L::Localize(part->SparePartItemCategory + "." + part->used.front());
    SetText(itemName, name);
    if (itemName) itemName->SetColor(rarityColor);
    const std::string description = tooltip_texts::FlavourText(item.artDescKey);
    SetText(itemDescription, description);

    auto* wearable = dynamic_cast<WearableItem*>(&item);
    auto* weapon = dynamic_cast<Weapon*>(&item);
    auto* detector = dynamic_cast<Detector*>(&item);
    // Weapons and usable items are left out because they have their own steps: a weapon's text
    // goes into the weapon columns, and a usable item's was set by ShowUsable.
    if (wearable && !weapon && !useContext_.usableItem) {
        SetText(itemDescription, tooltip_texts::WithSignature(description, wearable->Signature, true));
        wearable->ComposeDescription(slot);
        SetText(itemModifiers, item.itemDescription);
        SetText(itemModifiersValues, item.itemDescriptionValues);
    }
    if (auto* module = dynamic_cast<Module*>(&item)) {
        module->ComposeDescription();
        SetText(weaponModifiers, module->itemDescription);
        SetText(moduleUsedByText, module->UsedByList);
        if (isModuleSlotPressed) {
            ShowOwner(unequipModuleButton, true);
            // The mark holds for one showing of a module, so the next filling counts as an
            // ordinary one.
            isModuleSlotPressed = false;
        }
    }
    // Stays empty for an item that is neither kind of weapon, which also removes the caption of an
    // earlier weapon.
    SetText(WeaponType, dynamic_cast<MainWeapon*>(&item)       ? L::Localize("DescWords.MainWeapon")
                        : dynamic_cast<AdditiveWeapon*>(&item) ? L::Localize("DescWords.AdditiveWeapon")
                                                               : std::string());

    const tooltip_texts::WeightAndPrice lines = tooltip_texts::WeightAndPriceLines(item, slot.Amount());
    // A detector takes this branch whatever else it is, so it shows no weapon columns, ammunition
    // or module buttons.
    if (!weapon || detector) {
        SetText(weaponTypeText, {});
        Show(icons, false);
        ShowModuleButtons(slot, false);
        SetText(weaponWeightAndPrice,
                "<align=center>" + L::Localize(tooltip_texts::CategoryKey(item)) + "<align=left>\n" + lines.labels);
        SetText(weaponWeightAndPriceValue, "\n" + lines.values + "\n");
        SetText(ammoTypeText, {});
        ShowOwner(ammoImage, false);
        ShowOwner(modifierValueImage, false);
        ShowOwner(unloadWeaponButton, false);
    } else {
        SetText(itemDescription, tooltip_texts::WithSignature(description, weapon->Signature, false));
        Show(binButton, true);
        weapon->ComposeDescription(slot, modifierValueImage.Get());
        ShowOwner(unloadWeaponButton, true);
        SetText(weaponModifiers, weapon->itemDescription);
        SetText(weaponModifiersValues, weapon->itemDescriptionValues);
        // A melee weapon, or one without an ammunition type, has nothing to picture. Testing
        // ammoType here also protects the two uses of it in the other branch.
        if (weapon->WeaponType == WeaponType::Melee || !weapon->ammoType) {
            ShowOwner(ammoImage, false);
            SetText(ammoTypeText, {});
        } else {
            ShowOwner(ammoImage, true);
            if (ammoImage) ammoImage->SetSprite(weapon->ammoType->GetIcon());
            SetText(ammoTypeText, L::Localize("Stuff." + weapon->ammoType->itemName));
        }
        ShowOwner(modifierValueImage, true);
        Show(icons, true);
        SetText(weaponTypeText, tooltip_texts::WeaponKindText(*weapon));
        // A weapon in a deal cell or in the character's trade cells shows no module buttons, so
        // its modules are not opened from there.
        const bool inTrade =
            slot.ItemSlotType == ItemSlotType::tradePanel || slot.ItemSlotType == ItemSlotType::characterTrade;
        ShowModuleButtons(slot, !inTrade);
        SetText(weaponWeightAndPrice, lines.labels);
        SetText(weaponWeightAndPriceValue, lines.values);
    }
    if (detector || dynamic_cast<Ammo*>(&item) || useContext_.toolset || (useContext_.stuff && !wearable)) {
        item.ComposeDescription(slot);
        SetText(itemModifiers, item.itemDescription);
        SetText(itemModifiersValues, item.itemDescriptionValues);
    }

    if (itemImage) itemImage->SetSprite(item.GetIcon());
    if (itemRarityBorder) itemRarityBorder->SetColor(rarityColor);
    // Shown only after the texts and pictures are set, so that the previous item does not appear
    // for a moment.
    Owner().SetActive(true);
    // Copied at once, without waiting for the next Update, so the columns are level from the
    // start.
    if (itemModifiers && itemModifiersValues) itemModifiersValues->SetSize(itemModifiers->Size());
    SetText(itemModifiersValues, item.itemDescriptionValues);

    // A single item cannot be split.
    Show(separationMenuButton, slot.Amount() > 1);
    // These come last because they override what was shown above: an item in a drop container
    // cannot be dropped, split, destroyed or unloaded from the tooltip.
    if (slot.ItemSlotType == ItemSlotType::dropContainer)
        for (const auto* control : {&dropButton, &separationMenuButton, &binButton, &tooltipUnloadButton})
            Show(*control, false);
    // mountedModule was worked out at the top, because isModuleSlotPressed has been cleared by the
    // time this line runs.
    if (mountedModule)
        for (const auto* control : {&dropButton, &separationMenuButton, &binButton}) Show(*control, false);
}

void ItemToolTip::ShowUsable(BaseItemSlot& slot) {
    if (slot.CooldownEffect) slot.CooldownEffect->SetActive(true);
    if (useButton) {
        // The button appears only for the character's own cells; an item in another container can
        // be read about but not used.
        ShowOwner(useButton, slot.isCharacters);
        useButton->OnClick.Add(this, &ItemToolTip::OnUse);
    }
    SetText(useButtonText, L::Localize("Button.Use"));
    useContext_.usableItem->ComposeDescription(slot);
    SetText(itemModifiers, useContext_.usableItem->itemDescription);
    SetText(itemModifiersValues, useContext_.usableItem->itemDescriptionValues);
}

void ItemToolTip::ShowToolset(BaseItemSlot& slot) {
    if (!useButton) return;
    ShowOwner(useButton, slot.isCharacters);
    // An item that is usable as well would already have OnUse attached, and one click would then
    // run both handlers.
    useButton->OnClick.Clear();
    useButton->OnClick.Add(this, &ItemToolTip::OnUseToolset);
}

void ItemToolTip::ShowMagazine(BaseItemSlot& slot) {
    // A magazine already read gets no button, and neither does one looked at while the container
    // window is open.
    if (tooltip_texts::MagazineRead(*useContext_.stuff, Character::Data().get()) || ContainerWindowOpen(Owner()))
        return;
    if (!useButton) return;
    ShowOwner(useButton, slot.isCharacters);
    useButton->OnClick.Clear();
    useButton->OnClick.Add(this, &ItemToolTip::OnReadMagazine);
}

// --- Buttons ------------------------------------------------------------------------------------------------

void ItemToolTip::OnUse() {
    // Works on a copy, so that the cell and item of this click stay the same, and the item stays
    // alive, even if using it fills or hides the tooltip.
    const UseContext context = useContext_;
    BaseItemSlot* slot = context.slot.Get();
    if (!slot || !context.usableItem) return HideToolTip();
    Character* character = PlayerFactory::LocalCharacter();
    // While an animation that cannot be interrupted is playing, the cooldown overlay that
    // ShowUsable switched on is hidden again.
    if (character && character->PlayerAnimation && character->PlayerAnimation->IsUninterrubtableAnimationPlaying &&
        slot->CooldownEffect)
        slot->CooldownEffect->SetActive(false);
    UseItem(context.usableItem);
    if (!slot->isCharacters) slot->SetAmount(slot->Amount() - 1);
    HideToolTip();
}

void ItemToolTip::OnUseToolset() {
    const UseContext context = useContext_;
    BaseItemSlot* slot = context.slot.Get();
    Character* character = PlayerFactory::LocalCharacter();
    // Without a cell, toolset, character or inventory controller the click only closes the
    // tooltip.
    if (slot && context.toolset && character && character->InventorySystemController) {
        // The cell is emptied first, so that a stack the panel held already can come back into it.
        const std::shared_ptr<Item> held = slot->GetItem();
        // Read before the cell is emptied, since the count is needed both for the use and for
        // putting the stack back.
        const int amount = slot->Amount();
        slot->SetItem(nullptr);
        slot->SetAmount(0);
        // A refused use restores the cell: a stack of 5 is taken out, Use returns false, and the
        // same item returns with amount 5.
        if (!context.toolset->Use(*character->InventorySystemController, amount)) {
            slot->SetItem(held);
            slot->SetAmount(amount);
        }
    }
    HideToolTip();
}

void ItemToolTip::OnReadMagazine() {
    const UseContext context = useContext_;
    if (BaseItemSlot* slot = context.slot.Get(); slot && context.stuff) {
        context.stuff->OpenMagazine();
        slot->SetItem(nullptr);
        slot->SetAmount(0);
    }
    HideToolTip();
}

void ItemToolTip::Equip() {
    // An item that cannot be worn, or a scene without the controller, makes this a plain close.
    if (auto wearable = std::dynamic_pointer_cast<WearableItem>(showItem); wearable && inventorySystemController)
        inventorySystemController->Equip(wearable);
    HideToolTip();
}

void ItemToolTip::OnClickDropItem() {
    BaseItemSlot* slot = showSlot.Get();
    // The cell may have been emptied or removed since the tooltip was filled, so it is tested
    // again at the click.
    if (!slot || !slot->HasItem()) return HideToolTip();
    // An item that may not be dropped leaves the tooltip open behind the message, with the cell
    // unchanged.
    if (!tooltip_texts::MayDrop(*slot->GetItem())) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Error"), L::Localize("DescWords.CantDrop"));
        return;
    }
    DropFromSlot(*slot);
    HideToolTip();
}

void ItemToolTip::OnBinClick() {
    BaseItemSlot* slot = showSlot.Get();
    if (!slot || !slot->HasItem()) return HideToolTip();
    SoundManager::PlaySound("Event");
    // A worn item comes off first, so that its bonuses leave with it.
    if (inventorySystemController) {
        // With a controller, destroying the item is left entirely to it; the branch below does the
        // same work for a scene without one.
        inventorySystemController->DestroyItemInSlot(slot);
    } else {
        // Only an item in an equipment cell is worn, so one in the bag is removed without the
        // unequip step.
        if (auto* worn = dynamic_cast<EquipmentSlot*>(slot))
            if (auto* wearable = dynamic_cast<WearableItem*>(worn->GetItem().get())) wearable->Unequip();
        slot->SetItem(nullptr);
        slot->SetAmount(0);
    }
    HideToolTip();
}

void ItemToolTip::OnClickUnload() {
    BaseItemSlot* slot = showSlot.Get();
    auto weapon = std::dynamic_pointer_cast<Weapon>(showItem);
    if (!slot || !weapon) return;
    // The conversion cuts off any fraction, so a value below 1 counts as no rounds and the click
    // does nothing.
    const int rounds = static_cast<int>(weapon->Ammo.x);
    if (rounds <= 0 || !weapon->ammoType) return;
    CharacterInventory* inventory = CharacterInventory::Instance();
    // The bag gets its own ammunition item, so its stack does not share the object that the weapon
    // refers to.
    auto copy = weapon->ammoType->GetCopy();
    // The rounds leave the weapon only once the bag has taken all of them.
    if (!inventory || !copy || !inventory->AddItem(copy, rounds)) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Error"), L::Localize("Tooltip.NoRoomForRounds"));
        return;
    }
    weapon->Ammo.x = 0;
    SoundManager::PlaySound("BoltSound");
    // The change lies inside the weapon while the cell still holds the same item and amount, so
    // the cell's listeners have to be told of it.
    slot->InvokeOnItemDataChanged();
    // Fills the tooltip again from the same cell, so the weapon's text is composed anew with no
    // rounds loaded.
    ShowToolTip(slot);
}

void ItemToolTip::OnClickUnequip() {
    UnequipShown();
    HideToolTip();
}

// Looks for the first empty cell beside the shown one, under the same parent, as the target of the
// split. If all are taken, free stays null and is passed on like that.
void ItemToolTip::ShowSeparationMenu() {
    BaseItemSlot* slot = showSlot.Get();
    if (!slot || !slot->Owner().Parent()) return;
    ItemSlot* free = nullptr;
    for (ItemSlot* cell : slot->Owner().Parent()->GetComponentsInChildren<ItemSlot>(true))
        if (!cell->HasItem()) {
            free = cell;
            break;
        }
    OpenSeparation(*slot, free);
}

void ItemToolTip::OnClickBuy() { OfferShownToDeal(true); }

void ItemToolTip::OnClickSell() { OfferShownToDeal(false); }

// Moves the whole shown stack into the first free deal cell. A purchase starts from the trader's
// cells and a sale from the character's, so a call for the other side is refused.
void ItemToolTip::OfferShownToDeal(bool buying) {
    BaseItemSlot* slot = showSlot.Get();
    const ItemSlotType side = buying ? ItemSlotType::npcTrade : ItemSlotType::characterTrade;
    if (!slot || !slot->HasItem() || slot->ItemSlotType != side) return;
    TradePanel* window = TradePanel::Find();
    // The tooltip's own reference comes first, then the one of the trade window; without either
    // there is nowhere to record the kind of deal, and nothing moves.
    TradePanelController* flags = tradePanelController ? tradePanelController.Get()
                                  : window             ? window->tradePanelController.Get()
                                                       : nullptr;
    if (!window || !flags) return;
    // One deal is either a purchase or a sale, never both.
    if (buying ? flags->IsSelling : flags->IsBuying) return;
    const std::vector<ItemSlot*> deal = window->TradeCells();
    const auto free = std::find_if(deal.begin(), deal.end(), [](const ItemSlot* cell) { return !cell->HasItem(); });
    // A full deal leaves the item where it is. The buying or selling flag is set only after this
    // check, so a refused offer does not fix the kind of deal.
    if (free == deal.end()) return;
    (buying ? flags->IsBuying : flags->IsSelling) = true;
    // The deal cell's own change prices the deal.
    (*free)->SetItem(slot->GetItem());
    (*free)->SetAmount(slot->Amount());
    // The source cell is emptied last, since the deal cell takes both its item and its amount from
    // it.
    slot->SetItem(nullptr);
    slot->SetAmount(0);
    HideToolTip();
}

void ItemToolTip::OnClickUnequipModule() { StartRoutine(UnequipModuleRoutine()); }

engine::Routine ItemToolTip::UnequipModuleRoutine() {
    // Locked while the routine runs: a second click during the wait for the icon would otherwise
    // put the module into the bag again.
    if (unequipModuleButton) unequipModuleButton->SetInteractable(false);
    auto module = std::dynamic_pointer_cast<Module>(showItem);
    // Sights are recognised by their class and launchers by their module type. No other module can
    // be taken off here.
    const bool isSight = std::dynamic_pointer_cast<SightModule>(showItem) != nullptr;
    const bool isLauncher = module && !isSight && module->ModuleType == ModuleType::launcher;
    if (!module || (!isSight && !isLauncher)) co_return;
    CharacterInventory* inventory = CharacterInventory::Instance();
    // Without room in the bag the module stays on its weapon.
    if (!inventory || !inventory->AddItem(module)) {
        if (unequipModuleButton) unequipModuleButton->SetInteractable(true);
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Error"), L::Localize("Tooltip.NoRoomForModule"));
        co_return;
    }
    // The module itself refers to the cell of the weapon it is mounted on, as showSlot is the cell
    // of the module.
    BaseItemSlot* weaponSlot = module->CurrentWeaponSlot.Get();
    auto weapon = weaponSlot ? std::dynamic_pointer_cast<Weapon>(weaponSlot->GetItem()) : nullptr;
    // The sight's extra distance is part of the player's stats only while the weapon is worn, so
    // it is taken off only for an equipment cell. A sight that adds 5 takes 5 away, and in a bag
    // cell the stats stay as they are.
    if (isSight && weaponSlot && dynamic_cast<EquipmentSlot*>(weaponSlot))
        if (PlayerStats* stats = PlayerStats::Instance())
            stats->RemoveSeeDistanceBySight(std::static_pointer_cast<SightModule>(module)->AdditionalDistance);
    if (!weapon) co_return;
    // The module leaves the weapon before the icon is rebuilt, so that the new picture is made
    // from a weapon without it.
    if (isSight)
        weapon->Sight.reset();
    else
        weapon->Launcher.reset();
    co_await RefreshWeaponIcon(weapon, *weaponSlot);
    weapon->UpdateCurrentModules();
    weaponSlot->SetItem(weapon);
    ForgetModuleSlot(isSight);
    // The module's filling has already cleared isModuleSlotPressed, so this is an ordinary filling
    // that shows the weapon with its drop and bin controls.
    ShowToolTip(weaponSlot);
    ShowOwner(unequipModuleButton, false);
    if (exitButton) exitButton->OnClick.Clear();
}

// --- What the tooltip asks of others ------------------------------------------------------------------------

void ItemToolTip::UseItem(const std::shared_ptr<UsableItem>& item) {
    if (!inventorySystemController) return;
    if (UseHandler* handler = UseHandler::Singleton())
        handler->StartUseRoutine(item, *inventorySystemController);
    else
        item->Use(*inventorySystemController);  // a scene without the use handler uses the item at once
}

void ItemToolTip::DropFromSlot(BaseItemSlot& slot) {
    // For a stack the drop menu takes over, and this method itself removes nothing from the cell.
    // Only a single item is dropped directly.
    if (slot.Amount() > 1) {
        if (DropItemMenu* menu = DropItemMenu::Instance()) menu->ShowMenu(&slot);
        return;
    }
    DropManager* manager = DropManager::Instance();
    Character* character = PlayerFactory::LocalCharacter();
    // An owning copy, so the item is still there for the unequip step whatever happens to the cell
    // in between.
    const std::shared_ptr<Item> item = slot.GetItem();
    // The item leaves the cell only once it lies somewhere.
    if (!manager || !character || !manager->DropItem(character->Owner().Position(), item)) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Error"), L::Localize("Tooltip.NoDropHere"));
        return;
    }
    if (auto* wearable = dynamic_cast<WearableItem*>(item.get())) wearable->Unequip();
    slot.SetAmount(0);
}

void ItemToolTip::UnequipShown() {
    if (inventorySystemController) inventorySystemController->UnequipByButton(showSlot.Get());
}

void ItemToolTip::OpenSeparation(BaseItemSlot& slot, ItemSlot* free) {
    // A menu set on the tooltip is preferred; otherwise the scene is searched. With neither, the
    // click has no effect.
    ItemSeparationMenu* menu = separationMenu ? separationMenu.Get() : nullptr;
    if (!menu) menu = Owner().GetScene().FindComponent<ItemSeparationMenu>(true);
    if (menu) menu->ShowMenu(&slot, free);
}

void ItemToolTip::ShowModuleButtons(BaseItemSlot& slot, bool shown) {
    WeaponModificationButtons* buttons = weaponModificationButtons.Get();
    if (!buttons) return;
    buttons->Owner().SetActive(shown);
    // When hiding, the buttons are not set for the cell, so the next showing has to set both
    // again, as the lines below do.
    if (!shown) return;
    buttons->SetLauncherButton(&slot);
    buttons->SetSightButton(&slot);
}

// The weapon comes by value because a coroutine keeps its own parameters while it waits, whereas
// the cell is only referred to and has to outlive the wait. Without a combiner it finishes at once
// and the icon stays as it was.
engine::Task<> ItemToolTip::RefreshWeaponIcon(std::shared_ptr<Weapon> weapon, BaseItemSlot& slot) {
    if (WeaponSpriteCombiner* combiner = WeaponSpriteCombiner::Instance())
        co_await combiner->ChangeIconRoutine(std::move(weapon), &slot);
}

void ItemToolTip::ForgetModuleSlot(bool sight) {
    WeaponModificationButtons* buttons = weaponModificationButtons.Get();
    // Without the buttons there is no cell to clear. Otherwise the sight or the launcher cell is
    // chosen, matching the module just taken off, and the other one keeps its content.
    ItemSlot* moduleSlot = !buttons ? nullptr : sight ? buttons->sightSlot.Get() : buttons->launcherSlot.Get();
    if (!moduleSlot) return;
    // The module is in the bag by now, so its cell beside the weapon must not go on showing it.
    moduleSlot->SetItem(nullptr);
    moduleSlot->SetAmount(0);
}

}  // namespace greyfen
