#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class Button;
class Container;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class InventorySystemController;
class Item;
class ItemSeparationMenu;
class ItemSlot;
class ModifierValueImage;
class Stuff;
class Toolset;
class TradePanelController;
class UsableItem;
class Weapon;
class WeaponModificationButtons;

/// The one item information panel of the game scene. It is filled for one cell at a time: the item's name in
/// its rarity colour, its rarity, its description with the maker's signature, its modifiers, the weapon's
/// data and ammunition, weight, price and amount, and the buttons that apply to that cell. The tooltip changes
/// items only through its buttons.
class ItemToolTip : public engine::Component {
public:
    static void Describe(engine::Schema<ItemToolTip>& schema);

    /// The tooltip of the scene, or nullptr.
    static ItemToolTip* Instance() { return instance_.Get(); }

    // --- Labels ---------------------------------------------------------------------------------------------
    engine::Ref<engine::UiText> itemName;
    engine::Ref<engine::UiText> itemDescription;
    /// The modifier names and their values, in two columns.
    engine::Ref<engine::UiText> itemModifiers;
    engine::Ref<engine::UiText> itemModifiersValues;
    /// A weapon's (or module's) data names and values, in two columns.
    engine::Ref<engine::UiText> weaponModifiers;
    engine::Ref<engine::UiText> weaponModifiersValues;
    engine::Ref<engine::UiText> itemRarity;
    /// Main or additive weapon.
    engine::Ref<engine::UiText> WeaponType;
    /// The weight-and-price values and their labels, in two columns.
    engine::Ref<engine::UiText> weaponWeightAndPriceValue;
    engine::Ref<engine::UiText> weaponWeightAndPrice;
    engine::Ref<engine::UiText> ammoTypeText;
    /// The weapon's family and class.
    engine::Ref<engine::UiText> weaponTypeText;
    /// The weapons that a module fits.
    engine::Ref<engine::UiText> moduleUsedByText;

    // --- Pictures -------------------------------------------------------------------------------------------
    engine::Ref<engine::UiImage> itemImage;
    /// Tinted in the rarity colour.
    engine::Ref<engine::UiImage> itemRarityBorder;
    engine::Ref<engine::UiImage> ammoImage;
    /// The weapon's five value bars, filled by the weapon's description.
    engine::Ref<ModifierValueImage> modifierValueImage;
    /// The group of the weapon-value icons (and the bars).
    engine::Ref<engine::SceneObject> icons;

    // --- Buttons --------------------------------------------------------------------------------------------
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::Button> useButton;
    /// The use button's label.
    engine::Ref<engine::UiText> useButtonText;
    engine::Ref<engine::Button> unloadWeaponButton;
    engine::Ref<engine::Button> unequipModuleButton;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::SceneObject> dropButton;
    engine::Ref<engine::SceneObject> tooltipUnloadButton;
    engine::Ref<engine::SceneObject> separationMenuButton;
    engine::Ref<engine::SceneObject> binButton;
    engine::Ref<engine::SceneObject> unequipButton;
    engine::Ref<engine::SceneObject> buyButton;
    engine::Ref<engine::SceneObject> sellButton;
    /// The sight and launcher buttons of a weapon.
    engine::Ref<WeaponModificationButtons> weaponModificationButtons;
    /// The amount dialog of the separate button.
    engine::Ref<ItemSeparationMenu> separationMenu;
    /// The trade window's drag controller, whose mode the buy and sell buttons keep (the scene's trade window's
    /// when none is named).
    engine::Ref<TradePanelController> tradePanelController;

    // --- State ----------------------------------------------------------------------------------------------
    engine::Ref<InventorySystemController> inventorySystemController;
    /// The item and the cell shown last; they stay until the next filling.
    std::shared_ptr<Item> showItem;
    engine::Ref<BaseItemSlot> showSlot;
    /// Set when a module was opened from a weapon's modification button; cleared when the detach button shows.
    bool isModuleSlotPressed = false;

    /// Publishes the tooltip, hides it and binds the equip button.
    void Init();

    /// Fills the tooltip for the cell and shows it; nothing for a missing or empty cell.
    void ShowToolTip(BaseItemSlot* slot);
    /// Drops the use button's listeners and hides the tooltip.
    void HideToolTip();
    /// Puts the shown wearable on, then hides the tooltip.
    void Equip();
    /// Drops the shown item: rare ones are refused with a message; a single unit leaves the cell.
    void OnClickDropItem();
    /// Destroys the shown item: a worn one comes off first, so that its bonuses go with it.
    void OnBinClick();
    /// Takes the loaded rounds out of the shown weapon into the bag; those that find no room stay loaded.
    void OnClickUnload();
    /// Takes the shown worn item off, then hides the tooltip.
    void OnClickUnequip();
    /// Opens the amount dialog for the shown stack and the first empty cell beside it.
    void ShowSeparationMenu();
    /// The buy button of a trader's cell: the whole stack goes into the deal area as a purchase, unless a sale
    /// is being assembled or the deal area is full.
    void OnClickBuy();
    /// The sell button of a player's cell in the trade window: the whole stack goes into the deal area as a sale,
    /// unless a purchase is being assembled or the deal area is full.
    void OnClickSell();
    /// Detaches the shown module from its weapon into the bag; without room it stays attached.
    void OnClickUnequipModule();
    /// The weapon-modification buttons call it just before they open the tooltip of a module.
    void ActivateUnequipModuleButton();
    /// Hides the cooldown overlay of the shown cell.
    void UnsubscribeFromCooldown();
    /// Empties the modifier and weapon-modifier labels, both columns.
    void ClearAllText();

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// What the use buttons' handlers of one filling keep.
    struct UseContext {
        engine::Ref<BaseItemSlot> slot;
        std::shared_ptr<UsableItem> usableItem;
        std::shared_ptr<Toolset> toolset;
        std::shared_ptr<Stuff> stuff;
    };

    void Fill(BaseItemSlot& slot);
    void ShowUsable(BaseItemSlot& slot);
    void ShowToolset(BaseItemSlot& slot);
    void ShowMagazine(BaseItemSlot& slot);
    void OnUse();
    void OnUseToolset();
    void OnReadMagazine();
    engine::Routine UnequipModuleRoutine();

    // What the tooltip asks of the inventory, the amount dialog and the weapon's modules.
    void UseItem(const std::shared_ptr<UsableItem>& item);
    void DropFromSlot(BaseItemSlot& slot);
    void UnequipShown();
    void OpenSeparation(BaseItemSlot& slot, ItemSlot* free);
    /// Shows the weapon's sight and launcher buttons for the cell, or hides them.
    void ShowModuleButtons(BaseItemSlot& slot, bool shown);
    engine::Task<> RefreshWeaponIcon(std::shared_ptr<Weapon> weapon, BaseItemSlot& slot);
    void ForgetModuleSlot(bool sight);
    /// Moves the shown trade cell whole into the first empty deal cell, in the mode of the action.
    void OfferShownToDeal(bool buying);

    UseContext useContext_;

    static inline engine::Ref<ItemToolTip> instance_;
};

}  // namespace greyfen
