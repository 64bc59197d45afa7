#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class Character;
class CharacterEquipment;
class CharacterInventory;
class DropItemArea;
class Item;
class ItemContainer;
class ItemSlot;
class ItemToolTip;
class QuickPanel;
class StashUI;
class UsableItem;
class Weapon;
class WearableItem;

/// The local character's inventory controller: it turns the gestures on the bag, the equipment, the drop area
/// and an open container into item moves (dragging, stacking, swapping, equipping and unequipping), loads the
/// character's items whenever the local character is created, saves them, holds the swap lock that weapon
/// changes and item use set, and answers item queries.
///
/// No move makes or loses an item: a move that could not be finished is refused before anything changes.
class InventorySystemController : public engine::Component {
public:
    InventorySystemController();
    ~InventorySystemController() override;

    engine::Ref<CharacterInventory> characterInventory;
    /// The container window; the world container it shows, if any, sets the rules of drops.
    engine::Ref<::greyfen::StashUI> stashUI;
    /// The equipment cells that take talismans; when none are authored, every talisman cell of the equipment.
    std::vector<engine::Ref<ItemSlot>> talismanSlots;
    /// The inventory window.
    engine::Ref<engine::SceneObject> characterInventoryUI;
    engine::Ref<CharacterEquipment> characterEquipment;
    engine::Ref<DropItemArea> dropItemArea;
    /// The icon that follows the finger while an item is dragged.
    engine::Ref<engine::UiImage> draggableItem;
    engine::Ref<ItemToolTip> toolTip;
    engine::Ref<QuickPanel> weaponQuickPanel;
    /// The inventory window; whether it is shown is tested.
    engine::Ref<engine::SceneObject> charecterInventoryPanel;
    /// False while a weapon change or an item use runs: nothing leaves an equipment cell by dragging then.
    bool canSwap = true;
    /// Set while the player heals or revives another player.
    bool IsUsing = false;
    /// True while the character's items are loaded from the record: no save is written meanwhile.
    bool IsLoading = false;

    /// The target of the last drop.
    BaseItemSlot* DropItemSlot() const;
    /// The container opened with OpenItemContainer, or nullptr.
    ItemContainer* OpenedItemContainer() const;

    // --- Gestures: each takes the cell that raised it --------------------------------------------------------
    /// Opens the tooltip for the cell's item, unless an animation that may not be interrupted plays.
    void ShowTooltip(BaseItemSlot* slot);
    /// Opens the tooltip for a worn item.
    void CharacterEquipmentRightClick(BaseItemSlot* slot);
    void BeginDrag(BaseItemSlot* slot);
    void Drag(BaseItemSlot* slot);
    void EndDrag(BaseItemSlot* slot);
    /// The drop rules: modules onto weapons, stacking, then swapping, each refused as a whole when a rule
    /// says no.
    void Drop(BaseItemSlot* target);
    /// Stacks the dragged cell onto the target up to the item's limit; the rest stays where it was.
    void AddStacks(BaseItemSlot* target);
    /// Exchanges the dragged cell's and the target's contents, equipping and unequipping on the way.
    void SwapItems(BaseItemSlot* target);
    /// An item released on the drop area is put on (a wearable only).
    void DropItemOutsideUI();
    /// Some artifact cell of the equipment is open and empty.
    bool CheckEmptyArtifactSlots();
    /// Puts a wearable from the cell on.
    void UseItem(BaseItemSlot* slot);

    // --- Equipment -------------------------------------------------------------------------------------------
    /// Puts a wearable from the bag on: a weapon whose skill the player lacks stays; the item leaves the bag,
    /// takes the cell of its kind (whose previous item goes back into the bag and comes off) and, where the
    /// cell says so, its modifiers apply. Refused, changing nothing, when the previous item would find no room
    /// in the bag; without a cell of its kind the item stays in the bag.
    void Equip(const std::shared_ptr<WearableItem>& item);
    /// Takes a worn item off into the bag; refused, changing nothing, when the bag has no room for it. True
    /// when it moved.
    bool Unequip(const std::shared_ptr<WearableItem>& item);
    /// The tooltip's unequip button: takes the cell's wearable off when the bag has an empty cell.
    void UnequipByButton(BaseItemSlot* slot);
    /// Destroys the cell's item; a worn one comes off first.
    void DestroyItemInSlot(BaseItemSlot* slot);

    // --- An open container ------------------------------------------------------------------------------------
    /// Taps on the bag move items into the container and taps on the container bring them back; drags work
    /// between both.
    void OpenItemContainer(ItemContainer* container);
    void CloseItemContainer(ItemContainer* container);
    void TransferToItemContainer(BaseItemSlot* slot);
    void TransferToInventory(BaseItemSlot* slot);
    /// The inventory window's close button: an open container is given back its cells and closed, the
    /// windows hide and the controls show.
    void CloseInventory();

    // --- Saving --------------------------------------------------------------------------------------------
    /// Writes the carried and worn items into the character's record and saves its file. While the items
    /// load, the record is left as it is: the half-loaded cells would replace what is stored.
    void SaveItems();
    /// SaveItems without the write: the record holds the items for the next save of the character's file, so
    /// that a change made with them (rubles paid for an item) reaches the disk in one write. False without a
    /// record or while the items load.
    bool RecordItems();
    /// Saves at once; the task completes 100 ms later, for callers that go on after the write.
    engine::Task<> SaveDataManually();
    /// Saves without waiting (a button).
    void SaveManually();

    // --- Swap lock -----------------------------------------------------------------------------------------
    void SetCantSwapActiveWeapon(int seconds, bool isUsing);
    void SetCanSwapActiveWeapon();

    // --- Queries -------------------------------------------------------------------------------------------
    /// Empties every bag cell.
    void ClearInventory();
    /// The first first-aid kit of the bag and quick-use row, else the last heal item, else nullptr.
    std::shared_ptr<UsableItem> GetHealItem();
    /// A detector is worn.
    bool CheckForDetector();
    /// Empty cells of the bag (the quick-use row not counted).
    int CalculateFreeSlots();
    /// The first empty cell of the bag, else of the quick-use row; nullptr when none.
    ItemSlot* GetFreeItemSlot();

    /// The records of the weapons in the equipment, then in the bag and quick-use row.
    std::vector<SessionData::WeaponData> GetWeaponsData();
    /// The records of the detectors, in the same order.
    std::vector<SessionData::DetectorData> GetDetectorData();
    void SaveWeaponData();
    void SaveDetectorData();

    /// Empties the equipment and puts stored entry i into equipment cell i, with its stored values; a
    /// weapon's icon is rebuilt, with a pause of 100 ms after each weapon. An entry that its cell cannot take
    /// goes into a free cell of its kind, else it waits for the bag (LoadInventory). Then the current needs
    /// and health are taken from the record again.
    engine::Task<> LoadEquipment(std::shared_ptr<SessionData> record);
    /// Empties the inventory and puts stored entry i into inventory cell i with its count and stored values;
    /// a pause of 100 ms follows each weapon. Then the worn items that found no cell of their kind go into the
    /// bag; one that finds no room there either stays in the record, and the next save keeps it.
    engine::Task<> LoadInventory(std::shared_ptr<SessionData> record);

    /// The cells of the toolset window (item, toolsets) and of the repairer's window, in stored order (an
    /// absent window gives nullptr). What they hold is the character's though it lies outside the bag: a
    /// full bag leaves it there when a window closes. So it is saved with the carried items, and on loading it
    /// goes into the bag, else back into its cell, else stays in the record.
    static std::vector<ItemSlot*> WindowCells();

    static void Describe(engine::Schema<InventorySystemController>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnDestroy() override;

private:
    /// Attaches the gesture handlers to the inventory, the equipment and the drop area, once.
    void Wire();
    void Unwire();
    /// The talisman cells: the authored ones, else the equipment's.
    std::vector<ItemSlot*> TalismanCells();
    /// A talisman of that name is worn in a cell other than the one given.
    bool TalismanWorn(const std::string& itemName, const BaseItemSlot* except);
    /// The bag can take the item back as one more unit (a stack with room or an empty cell).
    bool BagCanTake(const Item& item);
    /// The rules of the world container that the container window shows, if any, for a swap onto the target.
    bool OpenContainerAllows(const BaseItemSlot& target) const;
    /// The modules rule of a drop; true when the drop ends there.
    bool DropModule(BaseItemSlot& dragged, BaseItemSlot& target);
    /// Draws the weapon's icon again, with its modules, in the cell that holds it.
    void RefreshWeaponIcon(Weapon& weapon, BaseItemSlot& slot);
    /// Hides the aim reticle (the weapon in the hands was taken off).
    void HideReticle();

    /// A stored worn item that its own cell could not take.
    struct Leftover {
        std::size_t index = 0;  ///< its place in the stored equipment list
        SessionData::EquipmentData entry;
        std::shared_ptr<WearableItem> item;
    };

    void OnCharacterCreated(Character* character);
    engine::Task<> LoadItems(std::shared_ptr<SessionData> record);
    /// Puts the leftovers into the bag; those it cannot take are kept for the save.
    void PlaceLeftoversInBag();
    /// Puts the stored contents of the window cells into the bag, else their cells; the rest is kept.
    void RestoreWindowCells(const SessionData& record);
    /// The window cells' records for the save, with the kept ones; nothing when all are empty.
    SessionData::ItemList WindowCellsData() const;

    /// The load under way, which a newer one replaces.
    engine::RoutineHandle loading_;
    /// Worn items of the last equipment load waiting for the bag.
    std::vector<Leftover> leftovers_;
    /// Worn items of the last load that found no cell at all: written back into the equipment list on saving.
    std::vector<Leftover> unplaced_;
    /// Stored window-cell entries that neither the bag nor their cell could take, by place.
    std::vector<std::pair<std::size_t, SessionData::ItemData>> windowLeftovers_;
    engine::Ref<BaseItemSlot> dropItemSlot_;
    engine::Ref<ItemContainer> openItemContainer_;
    bool wired_ = false;
};

}  // namespace greyfen
