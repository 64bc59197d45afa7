#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"
#include "inventory/item_slot.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace greyfen {

class BaseItemSlot;
class Character;
class ConstructObjectDataContainer;
class WorkbenchVisualSlot;

/// A workbench built in the shelter. It keeps its own cells (the item worked on, the toolset, the parts), so
/// that what is left on it stays there for every character of the device: the contents are stored per
/// workbench, under its spot's id, in the common workbench file, not in the character's save.
class WorkbenchObject : public PlayerContainer {
public:
    static void Describe(engine::Schema<WorkbenchObject>& schema);

    /// The item that was on the panel's item cell.
    engine::Ref<ItemSlot> mainItemSlot;
    engine::Ref<ItemSlot> toolSlot;
    /// The part cells, in the panel's order (at least as many as the panel has).
    std::vector<engine::Ref<ItemSlot>> Slots;
    /// Set after a load that found the workbench's entry, and by every store.
    bool isLoaded = false;
    /// The world pictures of the cells (authored).
    std::vector<engine::Ref<WorkbenchVisualSlot>> VisualSlots;
    /// The built object: its spot id keys the stored contents, its quality feeds the panel's efficiency.
    engine::Ref<ConstructObjectDataContainer> constructObjectData;

    /// The main cell, the tool cell, then the part cells: the order of the stored list.
    std::vector<ItemSlot*> AllSlots() const;
    /// The key of the stored contents: the spot id in decimal.
    std::string StorageKey() const;

    /// Opens the workbench panel on this workbench.
    void Use(Character* sender) override;
    /// Opens the adjustment panel of the built object.
    void SecondAction() override;
    /// Stores the contents in the common workbench file (the argument is not read).
    void SaveItems(BaseItemSlot* changed);
    /// Restores the contents from the common workbench file; without a file or an entry nothing changes.
    void LoadPersonalStashInventory();
    /// Empties every cell; the items are discarded.
    void ClearAllSlots();
    /// Writes the workbench's entry of the workbench file as emptied, its cells left as they are; throws
    /// SaveError, the entry unchanged, when the file cannot be written.
    void StoreEmptied();

protected:
    void OnCreate() override;
    void Start() override;
};

/// The world picture of one workbench cell: the icon of the connected cell's item, or nothing.
class WorkbenchVisualSlot : public engine::Component {
public:
    static void Describe(engine::Schema<WorkbenchVisualSlot>& schema);

    engine::Ref<ItemSlot> ConnectedSlot;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void UpdateVisual(BaseItemSlot* changed);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace greyfen
