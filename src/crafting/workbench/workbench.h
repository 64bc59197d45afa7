#pragma once

#include "crafting/workbench/recipe.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"
#include "inventory/item_slot.h"
#include "model/items/rarity_config.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class Item;
class ItemToolTip;
class ModButton;
class ShelterSection;
class SparePart;
class Toolset;
class WearableItem;
class WorkbenchObject;

/// The workbench window: repairs, dismantles or modifies one item at a placed workbench of the shelter, with
/// the bag open beside it. There is one in the game scene.
///
/// It has three kinds of cell: the item cell (the item worked on), the tool cell (a toolset, one used up by
/// each finished job) and the part cells (spare parts and craft parts, the materials of a modification).
/// Jobs take time behind the wait panel, which can cancel them. While a job waits, no other job starts and no
/// cell of the window changes, so that nothing is paid out twice.
class Workbench : public ItemContainer {
public:
    Workbench();
    ~Workbench() override;

    static void Describe(engine::Schema<Workbench>& schema);

    /// The window of the scene, shown or hidden, or nullptr.
    static Workbench* Singleton();

    /// Every shelter section of the scene, collected when the window is created.
    std::vector<engine::Ref<ShelterSection>> shelterSections;
    /// The icon that follows the finger while a cell of the window is dragged.
    engine::Ref<engine::UiImage> draggableItem;
    engine::Ref<ItemToolTip> toolTip;
    /// Holds the flags "Demount", "Repair", "Modific" and "Idle".
    engine::Ref<engine::Animator> animator;
    /// The placed workbench whose contents the window shows.
    engine::Ref<WorkbenchObject> currentWorkbench;
    /// The workbench's name with its efficiency; the item's name; the toolset's name.
    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> itemText;
    engine::Ref<engine::UiText> toolText;
    engine::Ref<ItemSlot> itemSlot;
    engine::Ref<ItemSlot> toolSlot;
    /// The part cells; cell i maps to part cell i of the placed workbench.
    std::vector<engine::Ref<ItemSlot>> slots;
    /// The accepted item of the item cell and the accepted toolset, or none.
    std::shared_ptr<WearableItem> mainItem;
    std::shared_ptr<Toolset> tool;
    engine::Ref<engine::SceneObject> demountButton;
    engine::Ref<engine::UiText> demountDesc;
    engine::Ref<engine::SceneObject> repairButton;
    engine::Ref<engine::UiText> repairDesc;
    engine::Ref<engine::SceneObject> modificButton;
    /// The modification button's caption.
    engine::Ref<engine::UiText> textButton;
    engine::Ref<engine::UiText> modificDesc;
    /// The modification recipes, weapon recipes first.
    std::vector<Recipe> recipes;
    /// The recipe that matches the item, or none.
    const Recipe* currRecipe = nullptr;
    /// The five choices, "mod0" to "mod4".
    std::vector<engine::Ref<ModButton>> mods;
    /// The chosen modification: the name of a choice's object, or empty.
    std::string modNum;
    /// A fresh copy of the template of the item worked on.
    std::shared_ptr<Item> standardItem;
    /// Shows the placed workbench's picture.
    engine::Ref<engine::UiImage> fonWork;
    float coefWorkbench = 0.5F;
    /// The toolset's share of the efficiency.
    float coefTools = 0.0F;
    std::string currentAniamtionState;
    /// The spare parts that dismantling makes, one kind of item each.
    std::shared_ptr<const SparePart> sparePartAutomatic;
    std::shared_ptr<const SparePart> sparePartPistol;
    std::shared_ptr<const SparePart> sparePartShotgun;
    std::shared_ptr<const SparePart> sparePartExplosive;
    std::shared_ptr<const SparePart> sparePartBody;
    std::shared_ptr<const SparePart> sparePartHelmet;
    std::shared_ptr<const SparePart> sparePartLegs;
    std::shared_ptr<const SparePart> sparePartGadget;

    void SetCurrentWorkbench(WorkbenchObject* workbench);
    /// Copies item and amount of every cell of the placed workbench into the window's cells.
    void LoadCurrentWorkbench(WorkbenchObject* workbench);
    /// Copies only the items of the placed workbench's live cells, shows its picture and works out the
    /// efficiency again.
    void LoadItems();
    /// Works out the efficiency from the toolset in the cell, the workbench's quality and the craft skill.
    void WorkbenchCoefficient(BaseItemSlot* toolCell);
    void ClearAllSlots();
    /// Empties the three page texts and copies the cells into the placed workbench.
    void Close();

    // --- Jobs -------------------------------------------------------------------------------------------------
    /// The buttons; each starts its job when the item and tool cells hold items and no job waits.
    void RepairItem();
    void DemountItem();
    void ModificItem();
    /// Stops a waiting job (and the pending readiness check) with nothing applied.
    void CancelJob();
    /// A job waits behind the wait panel.
    bool JobRunning() const { return jobRunning_; }

    void Demount(bool on);
    void Repair(bool on);
    void Modific(bool on);
    void Idle(bool on);

    // --- Tables -----------------------------------------------------------------------------------------------
    /// Seconds of a repair or dismantling by the toolset's and the item's rarity.
    static float CalculateDuration(RarityConfig::RarityType toolset, RarityConfig::RarityType item);
    static int CalculateRepairPercent(RarityConfig::RarityType toolset, RarityConfig::RarityType item);
    static int CalculateDetailQuantity(RarityConfig::RarityType toolset, RarityConfig::RarityType item);
    /// The same by the items of the two cells; 0 when either is empty.
    float CalculateDuration(const BaseItemSlot* item, const BaseItemSlot* toolset) const;
    int CalculateRepairPercent(const BaseItemSlot* item, const BaseItemSlot* toolset) const;
    int CalculateDetailQuantity(const BaseItemSlot* item, const BaseItemSlot* toolset) const;
    /// The complexity of a rarity by its name: Common 0.25 up to Mythical 2; 0.5 for an unknown name.
    static float GetRarityCoef(std::string_view rarity);
    /// The spare part that dismantling the item makes.
    std::shared_ptr<const SparePart> GetSparePartPrefabByType(const Item& item) const;
    /// The name of the item kind of a weapon or an armour piece; empty for anything else.
    static std::string GetCategoryString(const Item& item);
    static std::string GetTypeString(const Item& item);

    // --- Cells ------------------------------------------------------------------------------------------------
    /// Moves the cell's item into a free cell of the bag; false, leaving it, when the bag is full.
    bool ReturnItem(BaseItemSlot* slot);
    /// The same with the error sound.
    void HandleWrongItem(BaseItemSlot* slot);
    /// Whether a part cell holds count of the named craft part, or of spare parts made from the named item.
    bool FindItem(const std::string& name, int count) const;
    /// Takes count of the named craft part, or of the spare parts made from the named item, from the part
    /// cells that hold them; other parts stay.
    void DeleteDetails(const std::string& name, int count);
    /// Uses up one toolset of the tool cell.
    void DepleteToolset();
    /// Copies the cells into the placed workbench 100 ms after a change (the argument is not read).
    void SaveItems(BaseItemSlot* changed);
    /// Copies the cells into the placed workbench at once.
    void CopyIntoWorkbench();

    void BeginDrag(BaseItemSlot* slot);
    void Drag(BaseItemSlot* slot);
    void EndDrag(BaseItemSlot* slot);
    void TryDrop(BaseItemSlot* drop);
    /// Moves as many dragged units onto the cell's stack as it has room for.
    void AddStacks(BaseItemSlot* drop);
    /// A tap on any cell shows the tooltip of the item cell's item.
    void ShowInfoPanel(BaseItemSlot* slot);

    // --- Texts ------------------------------------------------------------------------------------------------
    void DescNameItem();
    void DescNameTools();
    void DescRepair();
    void DescDemount();
    /// The modification page: the missing materials, or the five choices.
    void DescModific();
    /// Starts the readiness check unless one is pending; it looks at the cells 0.1 s later.
    void StartProcessReadinessRoutine();

    /// What the modification of the item needs and gives, at the window's efficiency.
    struct ModificationPlan {
        float complexity = 0;  ///< of the template's rarity
        int materials = 0;     ///< of each material
        int shownStep = 1;     ///< the page's step
        int appliedStep = 1;   ///< the job's step
        float seconds = 0;
    };
    ModificationPlan PlanModification() const;
    /// The name that spare parts made from the item carry.
    static std::string BaseName(const Item& item);

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Empty cells of the local character's bag.
    static int FreeBagCells();
    /// Whether the cell holds a toolset: a job needs one, and nothing else may be used up as one.
    static bool HoldsToolset(const ItemSlot* cell);
    void CellChanged(BaseItemSlot* slot);
    void ToolCellChanged(BaseItemSlot* slot);
    std::vector<ItemSlot*> PanelCells() const;
    void SetAnimatorFlag(const char* name, bool on);
    engine::Routine ProcessReadiness();
    void CheckReadiness();
    engine::Routine DelayedCopy();
    engine::Routine RepairRoutine(float seconds);
    engine::Routine DemountRoutine(float seconds);
    engine::Routine ModificRoutine(float seconds);
    engine::Routine WorkSoundRoutine();
    void FinishRepair();
    bool FinishDemount();
    void FinishModification();
    /// Shows the wait panel with cancel and starts the job's routine.
    void BeginJob(engine::Routine routine, float seconds);
    void EndJob();
    void StoreWorkbenches();
    void StoreSections();
    /// The required-level popup when the item may not be modified any further; true when it was shown.
    bool RefuseAtLevelLimit();
    void SetModButtons(const ModificationPlan& plan);
    void HideModButtons(bool hideModificButton);

    engine::RoutineHandle demountRoutine;
    engine::RoutineHandle processRedinessRoutine;
    engine::RoutineHandle soundRoutine_;
    bool jobRunning_ = false;
    bool readinessPending_ = false;
    bool listening_ = false;
};

}  // namespace greyfen
