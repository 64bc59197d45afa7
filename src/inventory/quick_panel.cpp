/*
 * Binds a row of buttons to item cells and turns taps on them into item use or a weapon change. A
 * change has two halves: InvokeActiveEquipChanged marks the element and sends the waiting time
 * through GlobalEvents, and InstantActiveWeaponChanged later settles what the hands hold. Between
 * them selectedElement_ and lastSelected_ carry the choice, while changeRunning_ and
 * currentRoutine keep a second change from starting. Init must run before taps can work, since it
 * supplies the equipment, connects the cells and subscribes the buttons.
 */
#include "inventory/quick_panel.h"

#include "core/events/global_events.h"
#include "core/sound/sound_manager.h"
#include "core/text/number_text.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "inventory/usable_item_slot.h"
#include "model/items/detector.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "world/camera/camera_view_changer.h"

namespace greyfen {
namespace {

/// The selected element's border.
const engine::Color kSelectedBorder{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

// Accepts null and an element without a cell, so callers can pass SelectedElement() unchecked.
bool HoldsItem(const QuickListElement* element) {
    return element && element->connectedSlot && element->connectedSlot->HasItem();
}

bool IsHandsKind(EquipmentType type) {
    return type == EquipmentType::MainWeapon || type == EquipmentType::AdditiveWeapon ||
           type == EquipmentType::Detector;
}

}  // namespace

void QuickPanel::Describe(engine::Schema<QuickPanel>& schema) {
    schema.Optional("useSelectionVisual", &QuickPanel::useSelectionVisual);
    schema.Optional("quickListElements", &QuickPanel::quickListElements);
    schema.Optional("useReset", &QuickPanel::useReset);
}

void QuickPanel::Inject(engine::Container& container) {
    // The weapon row is the inventory controller's quick panel, whose selection a weapon taken off clears.
    if (useSelectionVisual)
        if (auto* controller = container.TryResolve<InventorySystemController>();
            controller && !controller->weaponQuickPanel)
            controller->weaponQuickPanel = this;
    // Resolved before Init, because the usable row collects its cells from this inventory during
    // the first Init and does not collect them again.
    if (!characterInventory) characterInventory = container.TryResolve<CharacterInventory>();
    if (auto* equipment = container.TryResolve<CharacterEquipment>())
        Init(*equipment, container.TryResolve<PlayerFactory>());
}

QuickListElement* QuickPanel::SelectedElement() const { return selectedElement_.Get(); }

QuickListElement* QuickPanel::lastSelected() const { return lastSelected_.Get(); }

void QuickPanel::SetLastSelected(QuickListElement* value) { lastSelected_ = value; }

CharacterEquipment* QuickPanel::Equipment() const { return _equipment.Get(); }

void QuickPanel::SetSelectedElement(QuickListElement* value) {
    // Even a null value shifts the old selection into lastSelected_. With A selected, one call
    // with null leaves last = A, and a second one leaves both empty. The looks of A stay as they
    // are in both calls.
    lastSelected_ = selectedElement_.Get();
    selectedElement_ = value;
    if (!value) return;
    if (value->border) value->border->SetColor(kSelectedBorder);
    // Marked again while it was the selected one, the element keeps its frame: it is the weapon chosen last.
    if (QuickListElement* last = lastSelected(); last && last != value) {
        last->ShowFrame(false);
        last->ShowDurabilityImage(false);
        last->ShowButtonText(false);
        last->SetButtonScale(last->ButtonSmallDimensions);
    }
}

void QuickPanel::Init(CharacterEquipment& equipment, PlayerFactory*) {
    _equipment = &equipment;
    // Buttons, cells and events are wired once; a later call only replaces the equipment and
    // clears the selection and routine state below.
    if (!initialised_) {
        initialised_ = true;
        // Binding comes before the subscriptions: ConnectSlot raises OnQuickSlotItemChanged while
        // drawing the cell, and UnequipWeapon is not to hear that first drawing.
        BindElementsToCells();
        for (const auto& ref : quickListElements) {
            QuickListElement* element = ref.Get();
            if (!element) continue;
            element->ParentQuickPanel = this;
            element->Init(equipment);
            // The element is the listener here, not the panel, so OnDestroy has to name the same
            // pair to remove it.
            if (element->button) element->button->OnClick.Add(element, &QuickListElement::Press);
            element->OnQuickSlotItemChanged.Add(this, &QuickPanel::UnequipWeapon);
        }
        if (useSelectionVisual) {
            if (useReset && !quickListElements.empty()) SelectNode(quickListElements.front().Get());
            // Every spawn of the local character, on every client, rebinds the panel to the new character.
            PlayerFactory::OnCharacterSpawned.Add(this, &QuickPanel::OnCharacterSpawned);
            listensToSpawns_ = true;
            // A character that spawned before this subscription raises no further event for it, so
            // the handler is called directly.
            if (Character* local = PlayerFactory::LocalCharacter()) OnCharacterSpawned(local);
        }
    }
    selectedElement_.Reset();
    lastSelected_.Reset();
    StopAllRoutines();
    currentRoutine = {};
    // Cleared by hand because a stopped routine does not reach its own last lines; left set, it
    // would block each later change.
    changeRunning_ = false;
}

// Collects the cells that fit the row and hands them out in order to the elements that have none.
// An element with an authored cell keeps it and does not advance the list: with cells X and Y and
// three elements of which the second has its own, the first gets X and the third gets Y. Elements
// left over when the cells run out stay unconnected.
void QuickPanel::BindElementsToCells() {
    CharacterInventory* inventory = characterInventory.Get();
    std::vector<ItemSlot*> cells;
    if (useSelectionVisual) {
        if (CharacterEquipment* equipment = _equipment.Get())
            for (EquipmentSlot* slot : equipment->EquipmentSlots())
                if (IsHandsKind(slot->equipmentType)) cells.push_back(slot);
    } else if (inventory) {
        for (ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots())
            if (dynamic_cast<UsableItemSlot*>(slot)) cells.push_back(slot);
    }
    std::size_t next = 0;
    for (const auto& ref : quickListElements) {
        QuickListElement* element = ref.Get();
        if (!element) continue;
        if (element->connectedSlot) {
            element->ConnectSlot(element->connectedSlot.Get());
            continue;
        }
        if (next < cells.size()) element->ConnectSlot(cells[next++]);
    }
}

void QuickPanel::OnCharacterSpawned(Character* character) {
    // The old subscription goes first, so that a call with the character already bound does not
    // leave two. A null character only unbinds.
    if (Character* old = boundCharacter_.Get())
        old->OnEquipPossibleChange.Remove(this, &QuickPanel::OnEquipPossibleChange);
    boundCharacter_ = character;
    if (character) character->OnEquipPossibleChange.Add(this, &QuickPanel::OnEquipPossibleChange);
}

void QuickPanel::OnEquipPossibleChange() { OnClick_Button(SelectedElement()); }

void QuickPanel::OnClick_Button(QuickListElement* element) {
    if (HoldsItem(element)) {
        // A usable item is handled before the question of whether a weapon may be equipped, so it
        // can be used either way. The sound is read before UseFunction because the raw pointer
        // holds no share in the item.
        if (auto* usable = dynamic_cast<UsableItem*>(element->connectedSlot->GetItem().get())) {
            SoundManager::PlaySound(usable->UseSound);
            if (IClickableSlot* clickable = element->iClicable()) clickable->UseFunction();
            return;
        }
    }
    const Character* local = PlayerFactory::LocalCharacter();
    if (local && local->CanEquipActiveWeapon()) {
        SelectNode(element);
        return;
    }
    // The selection is now null, so the routine takes its last branch: it waits a frame and leaves
    // the frames and the hands alone.
    SetSelectedElement(nullptr);
    StartWeaponChangeRoutine(SelectedElement());
}

void QuickPanel::SelectNode(QuickListElement* element) {
    if (HoldsItem(element)) StartWeaponChangeRoutine(element);
}

void QuickPanel::SelectQuickSlot(QuickListElement* element, bool select) {
    if (select) SelectNode(element);
}

void QuickPanel::StartWeaponChangeRoutine(QuickListElement* element) {
    // A request that arrives during a change is dropped, not queued.
    if (!ActiveAndEnabled() || changeRunning_ || currentRoutine.Running()) return;
    changeRunning_ = true;
    const engine::RoutineHandle started = StartRoutine(InvokeActiveEquipChanged(element));
    // The change may have ended inside its own start: only a routine that still runs is kept.
    currentRoutine = started.Running() ? started : engine::RoutineHandle{};
    if (!currentRoutine) changeRunning_ = false;
}

// The branch depends on the tapped element, the last one and whether a weapon is in the hands.
// With nothing chosen, a tap on A is a first choice; a second tap on A once its weapon is in the
// hands takes it out; a tap on B after A switches.
engine::Routine QuickPanel::InvokeActiveEquipChanged(engine::Ref<QuickListElement> target) {
    QuickListElement* element = target.Get();
    QuickListElement* last = lastSelected();
    CharacterEquipment* equipment = _equipment.Get();
    // Read once up front, since the first branch empties the active slot on its way.
    const bool armed = equipment && equipment->activeWeaponSlot();
    // Comes from the element's cell: 2 for MainWeapon, 1 for AdditiveWeapon, 0 for the rest.
    const int time = element ? element->ChangeTime() : 0;

    if (element && element == last && armed) {
        // Taking the weapon out of the hands.
        GlobalEvents::SendOnCantShoot(time, false);
        SetSelectedElement(nullptr);
        element->ShowDurabilityImage(false);
        element->SetButtonScale(element->ButtonSmallDimensions);
        element->ShowButtonText(false);
        // Has to follow SetSelectedElement(nullptr), which has just moved the old selection into
        // lastSelected_. Kept there, it would make the next tap look like a repeat or a switch
        // instead of a first choice.
        SetLastSelected(nullptr);
        ShowReticle(false);
        if (ActiveTool* tool = ActiveTool::Singleton()) tool->SetItem(nullptr);
        if (equipment) equipment->SetActiveWeaponSlot(nullptr);
        element->ShowFrame(false);
        // A weapon marked meanwhile does not come into the hands after this tap either.
        HideOtherFrames(nullptr);
    } else if (element && last && element != last) {
        // Switching to another weapon.
        last->ShowFrame(false);
        last->ShowDurabilityImage(false);
        last->SetButtonScale(last->ButtonSmallDimensions);
        last->ShowButtonText(false);
        // Only the marks change in this branch. The active slot keeps the old weapon until
        // InstantActiveWeaponChanged replaces it.
        HideOtherFrames(element);
        element->ShowFrame(true);
        SetLastSelected(element);
        SetSelectedElement(element);
        GlobalEvents::SendOnCantShoot(time, false);
    } else if (element && !last) {
        // The first choice.
        HideOtherFrames(element);
        element->ShowFrame(true);
        SetLastSelected(element);
        GlobalEvents::SendOnCantShoot(time, false);
        if (equipment && equipment->activeWeaponSlot()) {
            element->BorderInRarityColour();
            const auto* worn = dynamic_cast<const WearableItem*>(equipment->activeWeaponSlot()->GetItem().get());
            if (worn && element->DurabilitySlider) element->DurabilitySlider->SetValueWithoutNotify(worn->Durability);
        }
    } else {
        // Reached with no element, or when the last element is tapped again before its weapon is
        // in the hands. This is the only point where the routine suspends; the branches above
        // finish inside StartRoutine.
        co_await engine::NextFrame();
    }
    changeRunning_ = false;
    currentRoutine = {};
}

void QuickPanel::HideOtherFrames(QuickListElement* keep) {
    for (const auto& ref : quickListElements) {
        QuickListElement* other = ref.Get();
        // Elements whose frame is already hidden are passed over, so their text and scale stay
        // untouched. A null `keep` hides every shown frame.
        if (!other || other == keep || !other->FrameShown()) continue;
        other->ShowFrame(false);
        other->ShowDurabilityImage(false);
        other->SetButtonScale(other->ButtonSmallDimensions);
        other->ShowButtonText(false);
    }
}

// Settles the hands and then the looks. An element whose cell is not an EquipmentSlot, such as one
// of the usable row, changes no weapon and gets only the steps at the end.
void QuickPanel::InstantActiveWeaponChanged(QuickListElement* element, bool isEquiping) {
    if (!element) return;
    CharacterEquipment* equipment = _equipment.Get();
    auto* slot = dynamic_cast<EquipmentSlot*>(element->connectedSlot.Get());
    if (isEquiping && equipment && slot) {
        // The weapon already in the hands stays there: taking it off and on again would clear the choice.
        if (equipment->activeWeaponSlot() != slot) equipment->SetActiveWeaponSlot(slot);
        element->ShowDurabilityImage(true);
        element->SetButtonScale(element->ButtonBigDimensions);
        element->ShowButtonText(true);
        // An empty cell fails this cast, so neither the text nor the reticle is touched for it.
        if (const auto* weapon = dynamic_cast<const Weapon*>(slot->GetItem().get())) {
            element->SetButtonText(NumberText(weapon->Ammo.x) + "/" + NumberText(weapon->Ammo.y));
            const bool detector = dynamic_cast<const Detector*>(weapon) != nullptr;
            SetDefaultAccuracy();
            // A detector turns the weapon sprite on and does not enable the reticle; another
            // weapon enables the reticle and turns the sprite off.
            if (!detector) ShowReticle(true);
            ShowWeaponSprite(detector);
        }
    } else if (!isEquiping && element == lastSelected() && equipment && slot && equipment->activeWeaponSlot() == slot) {
        // Only the element's own weapon leaves the hands; the weapon of another element stays.
        if (equipment) equipment->SetActiveWeaponSlot(nullptr);
        ShowReticle(false);
        // Unselect blanks the icon too; the element's next FixedUpdate draws it again while the
        // cell still holds a weapon.
        element->Unselect();
    }
    if (equipment && equipment->activeWeaponSlot()) element->BorderInRarityColour();
    // Runs after the branches, when the active slot is settled, and also when neither of them
    // applied.
    if (CameraViewChanger* camera = CameraViewChanger::Instance()) camera->SetOrtoSizeByWeapon();
}

void QuickPanel::ShowReticle(bool shown) {
    ActiveTool* tool = ActiveTool::Singleton();
    AccuracyHandler* accuracy = tool ? tool->AccuracyHandler.Get() : nullptr;
    // Without an active tool or its handler there is no reticle to switch, and the call does
    // nothing.
    if (!accuracy) return;
    if (shown)
        accuracy->EnableReticle();
    else
        accuracy->DisableReticle();
}

void QuickPanel::SetDefaultAccuracy() {
    ActiveTool* tool = ActiveTool::Singleton();
    if (AccuracyHandler* accuracy = tool ? tool->AccuracyHandler.Get() : nullptr) accuracy->SetWeaponDefaultAccuracy();
}

void QuickPanel::ShowWeaponSprite(bool shown) {
    if (ActiveTool* tool = ActiveTool::Singleton()) tool->ToggleWeaponSprite(shown);
}

void QuickPanel::UnselectNode() {
    SetSelectedElement(nullptr);
    StartWeaponChangeRoutine(SelectedElement());
}

void QuickPanel::UnselectActiveNode() {
    // Resets the element's looks only; the selection and the weapon in the hands remain.
    if (QuickListElement* selected = SelectedElement()) selected->Unselect();
}

void QuickPanel::UnequipWeapon(QuickListElement* element) {
    CharacterEquipment* equipment = _equipment.Get();
    if (!element || !equipment || !equipment->activeWeaponSlot()) return;
    // The event also comes for cells that were filled or merely changed. Only an emptied cell goes
    // on, and it clears the hands just when it is the active one.
    if (!element->connectedSlot || element->connectedSlot->HasItem()) return;
    if (element->connectedSlot.Get() == equipment->activeWeaponSlot()) equipment->SetActiveWeaponSlot(nullptr);
}

void QuickPanel::OnDisable() {
    // With no change under way the selection survives hiding the panel.
    if (!changeRunning_ && !currentRoutine) return;
    // The change routine stops with the panel.
    StopRoutine(currentRoutine);
    currentRoutine = {};
    // The stopped routine cannot clear this itself, and StartWeaponChangeRoutine would refuse all
    // changes after the panel is shown again.
    changeRunning_ = false;
    SetSelectedElement(nullptr);
}

void QuickPanel::OnDestroy() {
    // Only the weapon row sets this flag, in its first Init.
    if (listensToSpawns_) PlayerFactory::OnCharacterSpawned.Remove(this, &QuickPanel::OnCharacterSpawned);
    if (Character* old = boundCharacter_.Get())
        old->OnEquipPossibleChange.Remove(this, &QuickPanel::OnEquipPossibleChange);
    for (const auto& ref : quickListElements)
        if (QuickListElement* element = ref.Get()) {
            element->OnQuickSlotItemChanged.Remove(this, &QuickPanel::UnequipWeapon);
            if (element->button) element->button->OnClick.Remove(element, &QuickListElement::Press);
        }
}

}  // namespace greyfen
