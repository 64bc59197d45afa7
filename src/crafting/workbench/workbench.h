#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"
#include "inventory/item_slot.h"

#include <vector>

namespace greyfen {

class ShelterSection;
class WorkbenchObject;

/// The workbench window: repairs, dismantles or modifies one item at a placed workbench of the shelter, with
/// the bag open beside it. There is one in the game scene.
class Workbench : public ItemContainer {
public:
    Workbench();
    ~Workbench() override;

    static void Describe(engine::Schema<Workbench>& schema);

    /// The window of the scene, shown or hidden, or nullptr.
    static Workbench* Singleton();

    /// Every shelter section of the scene, collected when the window is created.
    std::vector<engine::Ref<ShelterSection>> shelterSections;
    /// The placed workbench whose contents the window shows.
    engine::Ref<WorkbenchObject> currentWorkbench;
    engine::Ref<ItemSlot> itemSlot;
    engine::Ref<ItemSlot> toolSlot;
    /// The part cells; cell i maps to part cell i of the placed workbench.
    std::vector<engine::Ref<ItemSlot>> slots;
    float coefWorkbench = 0.5F;
    float coefTools = 0.0F;

    void SetCurrentWorkbench(WorkbenchObject* workbench);
    /// Copies item and amount of every cell of the placed workbench into the window's cells.
    void LoadCurrentWorkbench(WorkbenchObject* workbench);
    /// Works out the efficiency from the toolset in the cell, the workbench's quality and the craft skill.
    void WorkbenchCoefficient(BaseItemSlot* toolCell);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace greyfen
