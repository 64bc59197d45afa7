#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"
#include "inventory/item_slot.h"
#include "model/items/rarity_config.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class Item;
class SparePart;
class Toolset;
class WearableItem;

/// The carried workshop: a toolset stack from the bag in the tool cell, one wearable item in the item cell.
/// The item is repaired by a share of its durability or dismantled into spare parts (its modules and loaded
/// rounds come back too); each job waits behind the wait panel and then uses up one toolset. Figures come from
/// the panel's own tables by the rarities of toolset and item. Everything it yields goes into the bag.
///
/// One job at a time: while it waits, both cells are locked. Whatever the cells hold goes back into the bag
/// when the panel closes or is hidden; what finds no room stays in its cell (with the no-free-space popup when
/// the player closes it), and the character's save holds the cells with the bag.
class ToolsetPanel : public ItemContainer {
public:
    ToolsetPanel();
    ~ToolsetPanel() override;

    static void Describe(engine::Schema<ToolsetPanel>& schema);

    engine::Ref<engine::UiText> itemText;
    engine::Ref<engine::UiText> toolText;
    /// The item to work on: the container's only cell.
    engine::Ref<ItemSlot> itemSlot;
    /// The toolset stack.
    engine::Ref<ItemSlot> toolSlot;
    /// The accepted item of itemSlot and the toolset of toolSlot.
    std::shared_ptr<WearableItem> item;
    std::shared_ptr<Toolset> tool;
    /// What dismantling yields, by kind of item (the explosive one is never chosen).
    std::shared_ptr<const SparePart> sparePartAutomatic, sparePartPistol, sparePartShotgun, sparePartExplosive,
        sparePartBody, sparePartHelmet, sparePartLegs, sparePartGadget;
    engine::Ref<engine::SceneObject> demountButton;
    engine::Ref<engine::SceneObject> repairButton;
    engine::Ref<engine::UiText> demountDesc;
    engine::Ref<engine::UiText> repairDesc;

    /// The panel of the scene, shown or hidden, or nullptr.
    static ToolsetPanel* Singleton();

    /// Shows the panel through the switchboard (or by itself without one).
    void Open();
    /// Opens the panel with a toolset stack from the bag in the tool cell. A stack the cell held already goes
    /// back into the bag first. Refused, changing nothing, while a job waits or when the held stack finds no
    /// room; true when the new stack is in the cell.
    bool PutTools(std::shared_ptr<Toolset> toolset, int amount);

    // --- Buttons ------------------------------------------------------------------------------------------------
    void RepairItem();
    void DemountItem();
    void Close();

    // --- Cells ------------------------------------------------------------------------------------------------
    /// Takes the cells' contents as the item and the toolset and refreshes the texts.
    void ProcessReadiness(BaseItemSlot* slot);
    /// A drop onto the item cell from the dragged cell.
    void TryDrop(BaseItemSlot* target);
    /// A right click on the item cell: the item goes back into the bag.
    void RemoveItemFromSlot(BaseItemSlot* slot);
    /// The wait panel's cancel: the job ends with nothing done and nothing used.
    void CancelJob();
    /// Give the item, the toolsets or a cell's contents back to the bag; false when it found no room and stays.
    bool TakeItem();
    bool TakeTools();
    bool ReturnItem(BaseItemSlot* slot);
    /// Uses up one toolset of the cell; the last one empties it and offers to close the panel.
    void UpdateItemAmount(BaseItemSlot* slot);

    /// A job waits.
    bool JobRunning() const { return job_.Running(); }

    // --- Texts ------------------------------------------------------------------------------------------------
    void DescNameItem();
    void DescNameTools();
    std::string DescRepair() const;
    std::string DescDemount() const;

    // --- Tables ---------------------------------------------------------------------------------------------
    /// Seconds of a job, by the toolset's rarity (row) and the item's (column).
    static int CalculateDuration(RarityType toolset, RarityType item);
    /// Percent of the maximum durability that a repair adds.
    static int CalculateRepairPercent(RarityType toolset, RarityType item);
    /// Spare parts that a dismantling yields.
    static int CalculateDetailQuantity(RarityType toolset, RarityType item);
    /// The coefficient shown in the repair text, by the rarity's name.
    static float GetRarityCoef(std::string_view rarity);
    /// The spare-part template for the item's kind.
    std::shared_ptr<const SparePart> GetSparePartPrefabByType(const Item& source) const;
    /// The name that the parts of a dismantled item carry: "Rusty_" taken off a weapon's name, "Worn_" off a
    /// worn item's.
    static std::string OriginName(const Item& source);
    /// Bag cells that a dismantling of the item into that many parts of the template needs.
    static int NeededCells(const Item& source, const Item& part, int parts);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Routine Repair(float duration);
    engine::Routine Demount(float duration);
    /// Starts a job behind the wait panel.
    void StartJob(engine::Routine routine, float duration);
    void Listen(bool on);
    /// Gives both cells back into the bag and saves the character's items when the cells held anything; false
    /// when something stayed. `tell`: the no-free-space popup for what stays.
    bool GiveBack(bool tell);
    bool TakeItem(bool tell);
    bool TakeTools(bool tell);

    engine::RoutineHandle job_;
    bool listening_ = false;
};

}  // namespace greyfen
