#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstddef>
#include <vector>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class InventorySystemController;
class ItemSlot;
class PlayerContainer;
class UIGlobalController;

/// The window of a weapon stand, beside the bag. Showing a stand copies its weapons into the window's cells
/// and makes them the stand's slot list; closing (its close button, the inventory's, a death, a room change)
/// writes them back into the stand and saves a collection stand. The window's cells take only the stand's
/// kind of weapon, and putting a weapon there never applies it to the player.
class CollectionStandUI : public engine::Component {
public:
    static void Describe(engine::Schema<CollectionStandUI>& schema);
    ~CollectionStandUI() override;

    engine::Ref<InventorySystemController> inventorySystemController;
    engine::Ref<::greyfen::UIGlobalController> UIGlobalController;
    /// The caption: the stand's kind of weapon.
    engine::Ref<engine::UiText> standTypeText;
    /// The parent of the window's cells.
    engine::Ref<engine::SceneObject> slotsContainer;
    /// The shown stand's own cells while the window is open.
    std::vector<engine::Ref<ItemSlot>> CurrentItemSlots;

    /// The single window, or nullptr.
    static CollectionStandUI* Instance();

    /// The stand shown last.
    PlayerContainer* DropContainer() const;
    /// Shows the stand, then remembers it.
    void SetDropContainer(PlayerContainer* value);
    /// Shows a stand: caption, the window's cells filled from its own cells, its slot list the window. A stand
    /// still shown is written back first.
    void UpdateContainer(PlayerContainer* oldContainer, PlayerContainer* newContainer);
    /// Every equipment cell of the window takes only main weapons, or only additive ones.
    void SetMainorAdditive(bool isMain);
    /// The stand's own cells take the window's cells, and a collection stand is saved.
    void UpdateContainerOnClose(PlayerContainer* stand);
    /// The window's close button: writes the stand back and closes the inventory.
    void CloseContainer();
    /// Writes the stand back while it is shown and hides the window (the inventory's close).
    void Hide();
    /// Take-all into the bag.
    void OnClick_GetAllItems();
    /// Put-all from the bag and the quick-use row: only the weapons that the stand takes, while it has room.
    void OnClick_PutAllItems();
    /// The window's cells, a new list each time.
    std::vector<ItemSlot*> GetContainerSlot();
    /// The window's cells that the shown stand uses (as many as it has own cells).
    std::vector<ItemSlot*> UsableSlots();
    void GetCurrentContainerTransform(engine::SceneObject* transform);
    /// The window shows a stand whose write-back is still due.
    bool IsShowing() const { return showing_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool StandIsMain() const;

    engine::Ref<PlayerContainer> container;
    std::size_t usable_ = 0;
    bool showing_ = false;
};

}  // namespace greyfen
