#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

class Character;
class CharacterEquipment;
class CharacterInventory;
class PlayerFactory;
class QuickListElement;

/// One quick row of the HUD. The weapon row (useSelectionVisual) shows the weapon and detector cells of the
/// equipment and chooses the weapon for the hands: a tap marks the element and starts the change's cooldown,
/// and the end of that cooldown on the element's overlay puts the weapon into the hands
/// (InstantActiveWeaponChanged). The usable row shows the quick-use cells and uses their items.
class QuickPanel : public engine::Component {
public:
    static void Describe(engine::Schema<QuickPanel>& schema);

    /// The weapon row: its elements are selected and a weapon change follows.
    bool useSelectionVisual = false;
    /// The row's buttons, in order.
    std::vector<engine::Ref<QuickListElement>> quickListElements;
    /// The running weapon-change routine, or none.
    engine::RoutineHandle currentRoutine;
    /// Mark the first element when the row is set up.
    bool useReset = true;
    /// The inventory whose quick-use cells the usable row shows; injected.
    engine::Ref<CharacterInventory> characterInventory;

    QuickListElement* SelectedElement() const;
    /// The previous selected element moves to lastSelected; a selected element turns its border yellow and
    /// makes the previous one look unselected.
    void SetSelectedElement(QuickListElement* value);
    QuickListElement* lastSelected() const;
    void SetLastSelected(QuickListElement* value);

    /// Wires the buttons and binds the elements to their cells.
    void Init(CharacterEquipment& equipment, PlayerFactory* factory);

    /// A tap: a usable item is used; a weapon is chosen when the character may take one into the hands,
    /// else the choice is cleared.
    void OnClick_Button(QuickListElement* element);
    /// Starts a weapon change to the element when its cell holds an item.
    void SelectNode(QuickListElement* element);
    void SelectQuickSlot(QuickListElement* element, bool select);
    /// Starts InvokeActiveEquipChanged, only while the row is shown and no change routine runs.
    void StartWeaponChangeRoutine(QuickListElement* element);
    /// The weapon change's first step: it marks the element (or takes the weapon out of the hands) and starts
    /// the cooldown; it does its work at once.
    engine::Routine InvokeActiveEquipChanged(engine::Ref<QuickListElement> target);
    /// The end of a weapon change, called when a quick-slot cooldown ends: a marked element's weapon goes into
    /// the hands; the marked element whose frame was hidden leaves them.
    void InstantActiveWeaponChanged(QuickListElement* element, bool isEquiping);
    /// Clears the selection and runs a weapon change to none (a weapon taken off calls it).
    void UnselectNode();
    void UnselectActiveNode();
    /// An element whose cell was emptied while it was the cell in the hands empties the hands.
    void UnequipWeapon(QuickListElement* element);

    CharacterEquipment* Equipment() const;

protected:
    void Inject(engine::Container& container) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindElementsToCells();
    void OnCharacterSpawned(Character* character);
    void OnEquipPossibleChange();
    /// Hides the frame of every element but the given one, with the looks of the weapon in the hands.
    void HideOtherFrames(QuickListElement* keep);
    // The hands' side of a change: the local character's aim reticle, its accuracy and the weapon sprite.
    void ShowReticle(bool shown);
    void SetDefaultAccuracy();
    void ShowWeaponSprite(bool shown);

    engine::Ref<QuickListElement> selectedElement_;
    engine::Ref<QuickListElement> lastSelected_;
    engine::Ref<CharacterEquipment> _equipment;
    engine::Ref<Character> boundCharacter_;
    bool initialised_ = false;
    bool listensToSpawns_ = false;
    /// Set while InvokeActiveEquipChanged runs, so that a routine that ends inside its own start is not
    /// stored as running.
    bool changeRunning_ = false;
};

}  // namespace greyfen
