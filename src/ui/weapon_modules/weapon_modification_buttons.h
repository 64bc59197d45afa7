#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class InventorySystemController;
class ItemSlot;
class ItemToolTip;

/// The sight and launcher buttons of a weapon's tooltip: one button per mounted module, which opens that
/// module's own tooltip (from which it can be detached); the tooltip's close button then returns to the
/// weapon's tooltip.
class WeaponModificationButtons : public engine::Component {
public:
    engine::Ref<engine::UiText> SightButtonText;
    engine::Ref<engine::UiText> LauncherButtonText;
    engine::Ref<engine::Button> SightButton;
    engine::Ref<engine::Button> LauncherButton;
    engine::Ref<engine::Button> SightButtonConfirmed;
    engine::Ref<engine::Button> LauncherButtonConfirmed;
    engine::Ref<ItemToolTip> itemTooltip;
    engine::Ref<InventorySystemController> inventorySystemController;
    /// Hidden slots that hold the module whose tooltip is opened.
    engine::Ref<ItemSlot> sightSlot;
    engine::Ref<ItemSlot> launcherSlot;

    /// Fills the buttons for the weapon of a slot; each showing replaces the press handler of the one before.
    void SetSightButton(BaseItemSlot* itemSlot);
    void SetLauncherButton(BaseItemSlot* itemSlot);
    /// Presses a button, as a finger would.
    void TriggerSightButton();
    void TriggerLauncherButton();

    static void Describe(engine::Schema<WeaponModificationButtons>& schema);

protected:
    void Inject(engine::Container& context) override;
    void OnDisable() override;

private:
    enum class Kind { sight, launcher };
    void SetButton(Kind kind, BaseItemSlot* itemSlot);
    void OpenModule(Kind kind);
    void OnSightPressed();
    void OnLauncherPressed();
    void OnExitPressed();
    /// The tooltip authored, else the game's one.
    ItemToolTip* Tooltip() const;

    /// The weapon slots whose modules the buttons open, and the one whose module's tooltip is open.
    engine::Ref<BaseItemSlot> sightWeaponSlot;
    engine::Ref<BaseItemSlot> launcherWeaponSlot;
    engine::Ref<BaseItemSlot> openedFrom;
};

}  // namespace greyfen
