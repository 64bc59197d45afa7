/*
 * Draws one item cell on a quick button and passes taps to the parent panel. ConnectSlot binds the
 * cell, and from then on OnItemChanged redraws the element on each change and raises
 * OnQuickSlotItemChanged, which lets the panel empty the hands. FixedUpdate refreshes the values
 * that are polled, ammunition and durability. The small Show and Set methods do nothing when their
 * widget is absent, so an element may be authored with only some of them.
 */
#include "inventory/quick_panel/quick_list_element.h"

#include "core/text/number_text.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "inventory/quick_panel.h"
#include "model/items/detector.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/combat/active_tool.h"

namespace greyfen {
namespace {

// Fully transparent, so an image without a sprite does not show as a white box.
const engine::Color kNoIcon = engine::Color::White().WithAlpha(0);

std::string RoundsText(const Weapon& weapon) { return NumberText(weapon.Ammo.x) + "/" + NumberText(weapon.Ammo.y); }

}  // namespace

void QuickListElement::Describe(engine::Schema<QuickListElement>& schema) {
    schema.Optional("border", &QuickListElement::border);
    schema.Optional("button", &QuickListElement::button);
    schema.Optional("connectedSlot", &QuickListElement::connectedSlot);
    schema.Optional("buttonText", &QuickListElement::buttonText);
    schema.Optional("DurabilitySlider", &QuickListElement::DurabilitySlider);
    schema.Optional("SelectionFrame", &QuickListElement::SelectionFrame);
    schema.Optional("DurabilityImage", &QuickListElement::DurabilityImage);
    schema.Optional("ParentQuickPanel", &QuickListElement::ParentQuickPanel);
    schema.Optional("ButtonSmallDimensions", &QuickListElement::ButtonSmallDimensions);
    schema.Optional("ButtonBigDimensions", &QuickListElement::ButtonBigDimensions);
}

void QuickListElement::Inject(engine::Container& container) {
    if (auto* equipment = container.TryResolve<CharacterEquipment>()) Init(*equipment);
}

void QuickListElement::Init(CharacterEquipment& equipment) { characterEqipment = &equipment; }

void QuickListElement::Press() {
    if (QuickPanel* panel = ParentQuickPanel.Get()) panel->OnClick_Button(this);
}

// ConnectSlot repeats safely for the panel: if it binds the same cell later, Subscribe keeps the
// one subscription and the cell is just drawn again.
void QuickListElement::OnCreate() {
    // An element starts unselected; it shows its cell once it has one.
    ShowFrame(false);
    ShowDurabilityImage(false);
    if (connectedSlot) {
        ConnectSlot(connectedSlot.Get());
        return;
    }
    ClearIcon();
    SetButtonText({});
}

void QuickListElement::OnDestroy() { Unsubscribe(); }

void QuickListElement::ConnectSlot(ItemSlot* slot) {
    // Set before OnItemChanged, which reads this field and ignores its argument. A null slot ends
    // the old subscription and draws the empty state.
    connectedSlot = slot;
    Subscribe(slot);
    OnItemChanged(slot);
}

void QuickListElement::Subscribe(ItemSlot* slot) {
    // Keeps a cell connected twice from calling OnItemChanged twice per change.
    if (subscribed_.Get() == slot) return;
    Unsubscribe();
    if (!slot) return;
    slot->OnItemDataChanged.Add(this, &QuickListElement::OnItemChanged);
    subscribed_ = slot;
}

void QuickListElement::Unsubscribe() {
    // The subscribed cell is kept apart from connectedSlot, because ConnectSlot has already
    // overwritten that one when the old cell must be released.
    if (ItemSlot* slot = subscribed_.Get()) slot->OnItemDataChanged.Remove(this, &QuickListElement::OnItemChanged);
    subscribed_.Reset();
}

IClickableSlot* QuickListElement::iClicable() const { return dynamic_cast<IClickableSlot*>(connectedSlot.Get()); }

// The time of a weapon change to this cell, sent by the panel when the change starts. A detector's
// cell, a cell that is not equipment and a missing cell give 0.
int QuickListElement::ChangeTime() const {
    const auto* slot = dynamic_cast<const EquipmentSlot*>(connectedSlot.Get());
    if (!slot) return 0;
    if (slot->equipmentType == EquipmentType::MainWeapon) return 2;
    if (slot->equipmentType == EquipmentType::AdditiveWeapon) return 1;
    return 0;
}

// --- Drawing -------------------------------------------------------------------------------------------------

void QuickListElement::ShowIcon() {
    auto* image = button ? button->Owner().GetComponent<engine::UiImage>() : nullptr;
    if (!image) return;
    ItemSlot* slot = connectedSlot.Get();
    // Restores the opacity that ClearIcon took away; the sprite alone would stay invisible.
    image->SetColor(engine::Color::White());
    image->SetSprite(slot && slot->HasItem() ? slot->GetItem()->Icon() : nullptr);
}

void QuickListElement::ClearIcon() {
    auto* image = button ? button->Owner().GetComponent<engine::UiImage>() : nullptr;
    if (!image) return;
    image->SetColor(kNoIcon);
    image->SetSprite(nullptr);
}

void QuickListElement::SetButtonScale(glm::vec2 scale) {
    if (button) button->Owner().SetLocalScale(scale);
}

void QuickListElement::ShowFrame(bool shown) {
    if (SelectionFrame) SelectionFrame->SetEnabled(shown);
}

bool QuickListElement::FrameShown() const { return SelectionFrame && SelectionFrame->Enabled(); }

void QuickListElement::ShowDurabilityImage(bool shown) {
    if (DurabilityImage) DurabilityImage->SetEnabled(shown);
}

void QuickListElement::ShowButtonText(bool shown) {
    if (buttonText) buttonText->SetEnabled(shown);
}

void QuickListElement::SetButtonText(const std::string& text) {
    if (buttonText) buttonText->SetText(text);
}

void QuickListElement::BorderInRarityColour() {
    if (!border) return;
    ItemSlot* slot = connectedSlot.Get();
    border->SetColor(slot && slot->HasItem() ? slot->GetItem()->Rare().Color : engine::Color::White());
}

// Changes looks only: the cell, the border and the panel's selection stay as they were.
void QuickListElement::Unselect() {
    ClearIcon();
    SetButtonText({});
    ShowButtonText(false);
    ShowDurabilityImage(false);
    ShowFrame(false);
    SetButtonScale(ButtonSmallDimensions);
}

// --- Content -------------------------------------------------------------------------------------------------

void QuickListElement::OnItemChanged(BaseItemSlot*) {
    // Without a button nothing is redrawn and OnQuickSlotItemChanged is not raised either.
    if (!button) return;
    ItemSlot* slot = connectedSlot.Get();
    // This shared pointer keeps the item alive to the end of the method, even if a call below
    // changes the cell.
    const std::shared_ptr<Item> item = slot ? slot->GetItem() : nullptr;
    if (!item) {
        ClearIcon();
        SetButtonText({});
        ShowDurabilityImage(false);
        SetButtonScale(ButtonSmallDimensions);
        if (border) border->SetColor(engine::Color::White());
        ShowFrame(false);
        // Raised after the reset; for the cell in the hands, UnequipWeapon then clears the active
        // slot.
        OnQuickSlotItemChanged.Raise(this);
        return;
    }
    if (const auto* weapon = dynamic_cast<const Weapon*>(item.get())) {
        ShowIcon();
        BorderInRarityColour();
        if (DurabilitySlider) {
            // The range goes first so that the value fits its scale: after a weapon with a maximum
            // of 50, a durability of 80 out of 100 would lie outside the old range.
            DurabilitySlider->SetRange(DurabilitySlider->MinValue(), weapon->MaxDurability);
            DurabilitySlider->SetValueWithoutNotify(weapon->Durability);
        }
        // A weapon that changed in its cell leaves the hands.
        CharacterEquipment* equipment = characterEqipment.Get();
        auto* worn = dynamic_cast<EquipmentSlot*>(slot);
        // Clearing the slot before the event below means that UnequipWeapon finds no active weapon
        // and returns early.
        if (equipment && worn && equipment->activeWeaponSlot() == worn) {
            equipment->SetActiveWeaponSlot(nullptr);
            Unselect();
        }
        OnQuickSlotItemChanged.Raise(this);
        return;
    }
    if (dynamic_cast<const UsableItem*>(item.get())) {
        const engine::Color rarity = item->Rare().Color;
        // The slot needs no null check here, since an item was found in it.
        if (slot->itemContainer) slot->itemContainer->SetColor(rarity);
        if (border) border->SetColor(rarity);
        ShowIcon();
        SetButtonText(std::to_string(slot->Amount()));
        OnQuickSlotItemChanged.Raise(this);
        return;
    }
    ShowIcon();
    // A count appears only for stackable items: 5 of at most 20 shows 5, while an item with a
    // maximum of 1 shows no text.
    SetButtonText(slot->Amount() != 0 && item->maximumStacks != 1 ? std::to_string(slot->Amount()) : std::string());
    OnQuickSlotItemChanged.Raise(this);
}

void QuickListElement::FixedUpdate() {
    UpdateAmmo();
    UpdateDurability();
}

void QuickListElement::UpdateAmmo() {
    ItemSlot* slot = connectedSlot.Get();
    const std::shared_ptr<Item> item = slot ? slot->GetItem() : nullptr;
    // Tested before the weapon case, so a detector gets its icon but no count or rounds.
    if (dynamic_cast<const Detector*>(item.get())) {
        ShowIcon();
        SetButtonText({});
        return;
    }
    const auto* weapon = dynamic_cast<const Weapon*>(item.get());
    if (!weapon) return;
    ShowIcon();
    // An unmarked element keeps its icon fresh but leaves its text alone.
    if (!FrameShown()) return;
    // The stack count wins over the kind of weapon: an amount of 3 with a maximum of 5 shows 3
    // even for a melee weapon. With a maximum of 1, melee shows nothing and the others show their
    // rounds.
    if (slot->Amount() != 0 && weapon->maximumStacks != 1)
        SetButtonText(std::to_string(slot->Amount()));
    else if (weapon->WeaponType == WeaponType::Melee)
        SetButtonText({});
    else
        SetButtonText(RoundsText(*weapon));
}

void QuickListElement::UpdateDurability() {
    const ActiveTool* tool = ActiveTool::Singleton();
    // The values come from the weapon held by the active tool, not from connectedSlot. With
    // nothing held the slider keeps its last value.
    const Weapon* held = tool ? tool->tool.get() : nullptr;
    if (!held || !DurabilitySlider) return;
    DurabilitySlider->SetRange(DurabilitySlider->MinValue(), held->MaxDurability);
    DurabilitySlider->SetValueWithoutNotify(held->Durability);
}

}  // namespace greyfen
