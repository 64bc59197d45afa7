#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class Character;
class InventorySystemController;
class ItemSlot;
class PlayerContainer;
class UIGlobalController;

/// The one window in which world containers are shown. Showing a container copies its items into the
/// window's cells and makes them the container's slot list, so that the player's gestures act on the window;
/// closing writes the cells back into the container: locally offline or for a personal stash, else with one
/// update call a cell to every player of the room.
///
/// The game scene's interface installer binds it. Only as many window cells as the shown container has own cells are
/// offered; the others are hidden.
class StashUI : public engine::Component {
public:
    static void Describe(engine::Schema<StashUI>& schema);
    ~StashUI() override;

    engine::Ref<InventorySystemController> inventorySystemController;
    engine::Ref<::greyfen::UIGlobalController> UIGlobalController;
    /// The caption with the owner's name.
    engine::Ref<engine::UiText> ownerName;
    /// The parent of the window's cells.
    engine::Ref<engine::SceneObject> slotsContainer;
    /// The shown container's own cells at the moment (set by the containers' Use online and by the
    /// write-back on close); the containers' write-backs copy from it.
    std::vector<engine::Ref<ItemSlot>> CurrentItemSlots;
    engine::Ref<engine::UiText> CurrentWeightText;
    /// The character that opened the current container online.
    engine::Ref<Character> Sender;
    /// The sector or common-stash caption.
    engine::Ref<engine::UiText> currentSectorText;
    engine::Ref<engine::SceneObject> putAllButton;
    /// Set when a personal stash is opened online.
    bool IsPersonalStash = false;

    /// The single window, or nullptr.
    static StashUI* Instance();

    /// Called by the switchboard when it is enabled: a second window removes itself.
    void Init();
    bool initialized = false;

    /// The container shown last (kept after closing).
    PlayerContainer* DropContainer() const;
    /// Shows the container, then remembers it.
    void SetDropContainer(PlayerContainer* value);
    /// Shows a container: captions, the window's cells filled from its own cells, its slot list the window.
    void UpdateContainer(PlayerContainer* newContainer);
    /// Writes the window back into the container shown, while the window shows it; a second close, or one
    /// after the window was hidden, writes nothing.
    void CloseContainer();
    /// The write-back of Algorithm "close": the own cells take the window's cells, locally or online.
    void UpdateContainerOnClose(PlayerContainer* container);
    /// The online update of one cell.
    void SendUpdateItemRPC(BaseItemSlot* slot, int slotId, PlayerContainer* container);
    /// The window's cells, a new list each time.
    std::vector<ItemSlot*> GetContainerSlot();
    /// The window's cells that the shown container may use (as many as it has own cells).
    std::vector<ItemSlot*> UsableSlots();
    void GetCurrentContainerTransform(engine::SceneObject* transform);
    void OnClick_GetAllItems();
    void OnClick_PutAllItems();
    /// The window's close button: closes as the inventory's close button does.
    void OnClick_Close();
    /// Weight times amount over the cells that hold an item.
    static float GetTotalItemsWeight(const std::vector<ItemSlot*>& allSlots);
    /// The window shows a container whose write-back is still due.
    bool IsShowing() const { return showing_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    engine::Ref<PlayerContainer> _container;
    /// How many window cells the shown container uses.
    std::size_t usable_ = 0;
    bool showing_ = false;
};

/// Shows the bag's worn cells again, which a container window hides beside it (the controller given, else the
/// local character's).
void ShowWornCells(InventorySystemController* isc);

/// The window of a character's stash.
class CharacterStashUI : public StashUI {
public:
    static void Describe(engine::Schema<CharacterStashUI>& schema) { schema.Inherit<StashUI>(); }
};

}  // namespace greyfen
