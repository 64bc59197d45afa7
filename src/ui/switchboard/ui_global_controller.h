#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <functional>

namespace engine {
class Button;
class Joystick;
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

class AnomalyBase;
class Artifact;
class ButtonsManager;
class CharacterRunButton;
class CodePanel;
class CollectionStandUI;
class ConstructObjectAdjustmentPanel;
class ConstructObjectCreator;
class ConstructObjectDataContainer;
class DetectorController;
class DropContainer;
class FishingController;
class ITarget;
class ItemToolTip;
class Lockpick;
class RepairPanel;
class StashUI;
class ToolInteractionButton;
class WaitPanel;

/// The switchboard of the game scene's interface: the two canvases (the HUD controls over the world and the
/// PDA with its tabbed windows), the windows and panels, and the single control buttons. Each operation is a
/// fixed set of shows and hides; what is open is the state of the scene objects, not of this component. The
/// serving switchboard is Instance(); a second one removes itself.
class UIGlobalController : public engine::Component {
public:
    static void Describe(engine::Schema<UIGlobalController>& schema);

    /// The inventory window's titles: its own, and those it takes beside the toolset's, the repairer's and the
    /// workbench's window.
    static constexpr const char* kInventoryTitle = "Inventory.Title";
    static constexpr const char* kToolsetTitle = "Inventory.Title.Toolset";
    static constexpr const char* kRepairerTitle = "Inventory.Title.Repairer";
    static constexpr const char* kWorkbenchTitle = "Hud.Window.Workbench";

    /// The serving switchboard, or nullptr.
    static UIGlobalController* Instance();
    /// Forgets the serving switchboard (tests).
    static void ResetInstance();

    // --- Canvases -------------------------------------------------------------------------------------------
    /// Shows the HUD and sets the interaction buttons up for the local character's closest usable target.
    void ActivateControlCanvas();
    void DeactivateControlCanvas();
    void DisableControlCanvas();
    void UpdateInteractionButton(ITarget* target);
    void ActivatePDACanvas();
    void DectivatePDACanvas();

    // --- Windows --------------------------------------------------------------------------------------------
    void OpenInventory();
    void OpenCharacterStatistics();
    void OpenCharacterPerks();
    void OpenCharacterQuest();
    /// Runs the click of the inventory window's close button as if it were pressed; nothing without one.
    void TriggerCloseInventoryButton();
    void ActivateTradePanel();
    void DeactivateTradePanel();
    void OpenRepairPanel();
    void CloseRepairPanel();
    void OpenToolsPanel();
    void CloseToolsPanel();
    void OpenWorkbenchPanel();
    /// Hides the workbench window and gives the inventory its parts back.
    void CloseWorkBenchPanel();
    void OpenPremShop();
    void OpenConstructObjectAdjustmentPanel(ConstructObjectDataContainer* constructObject);
    void OpenObjectCreator(ConstructObjectDataContainer* emptyObje);
    /// Hides the shelter's builder and adjustment panel; each gives the HUD back as it hides.
    void CloseShelterPanels();

    // --- Games that take the screen -------------------------------------------------------------------------
    void ActivateDetectorController(Artifact* artifact, AnomalyBase* anomalyBase);
    void DeactivateDetectorController();
    void ResetCapturing();
    void ActivateLockpick(DropContainer* dropContainer);
    void DeactivateLockpick();
    void ActivateCodePanel();
    void DeactivateCodePanel();

    // --- Single controls ------------------------------------------------------------------------------------
    void ActivateToolInteractionButton();
    void DeactivateToolInteractionButton();
    void ActivateFireButton();
    void DeactivateFireButton();
    void ActivetaInteractionButton();
    void DeactivateInteractionButton();
    void ToggleSecondInteractionButton(bool isActive);
    void ActivateRunButton();
    void DeactivateRunButton();
    void ActivateItemTooltip();
    void DeactivateItemTooltip();
    void DeactivateStashUI();
    void ActivateEquipment();
    void ActivateMainStandUI();
    void DeactivateMainStandUI();
    /// Shows the mini-map's button, not the map.
    void ActivateMiniMap();
    void DeactivateMiniMap();
    void ActivateFishingController();
    void DeactivateFishingController();
    /// Releases the movement stick, as if the finger were lifted.
    void ResetJoystick();

    // --- Timed covers ---------------------------------------------------------------------------------------
    void StartWaitPanel(float duration, std::function<void()> cancelAction);
    void StartWaitPanelWithResult(float duration, std::function<void()> resultAction);
    /// Shows the stop-reading button, or hides it and gives the HUD back after reading.
    void ToggleStartReadingButton(bool isOn);
    /// Covers the screen in black over duration, waits processDuration, then gives the HUD back and fades
    /// the cover out; the cover is hidden 4 s after the fade-out was asked for.
    void DoSimpleBlackScreen(float duration, float processDuration, float waitTime);
    /// Fades the black cover out after waitTime over animationDuration; shows the HUD at once.
    void DeactivateAnimation(float animationDuration, float waitTime);

    // --- What others read -----------------------------------------------------------------------------------
    engine::Joystick* Joystick() const;
    engine::SceneObject* ControlCanvasObject() const;
    engine::SceneObject* PDACanvasObject() const;

    engine::Ref<DetectorController> detectorController;
    engine::Ref<engine::SceneObject> lockpickPanel;
    engine::Ref<Lockpick> lockpick;
    engine::Ref<engine::SceneObject> usableQuickPanel;
    engine::Ref<engine::SceneObject> weaponQuickPanel;
    engine::Ref<engine::SceneObject> interactionButtons;
    engine::Ref<engine::SceneObject> inventoryButton;
    engine::Ref<engine::SceneObject> cameraViewButton;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::SceneObject> timeUI;
    engine::Ref<engine::SceneObject> currentMissionsUI;
    engine::Ref<engine::SceneObject> ControlCanvas;
    engine::Ref<engine::SceneObject> PDACanvas;
    engine::Ref<engine::SceneObject> tradePanel;
    engine::Ref<engine::SceneObject> inventoryUI;
    engine::Ref<engine::SceneObject> statisticPanel;
    engine::Ref<engine::SceneObject> perksPanel;
    engine::Ref<engine::SceneObject> questPanel;
    engine::Ref<engine::SceneObject> multiplayerPanel;
    engine::Ref<engine::SceneObject> chatPanel;
    engine::Ref<engine::SceneObject> settingsPanel;
    engine::Ref<engine::SceneObject> tabs;
    engine::Ref<engine::SceneObject> closeButton;
    engine::Ref<ToolInteractionButton> toolInteractionButton;
    engine::Ref<engine::SceneObject> fireButton;
    engine::Ref<engine::SceneObject> interactionButton;
    engine::Ref<engine::SceneObject> secondInteractionButton;
    engine::Ref<ItemToolTip> itemTooltip;
    engine::Ref<engine::SceneObject> equipment;
    engine::Ref<::greyfen::StashUI> StashUI;
    engine::Ref<CollectionStandUI> MainStandUI;
    /// Held only: no operation of the switchboard uses it.
    std::string itemBuyMessage;
    engine::Ref<engine::SceneObject> CharacterInventoryUI;
    engine::Ref<engine::SceneObject> miniMapOnButton;
    engine::Ref<engine::SceneObject> miniMap;
    engine::Ref<ButtonsManager> buttonsManager;
    engine::Ref<FishingController> fishingController;
    engine::Ref<CodePanel> codePanel;
    engine::Ref<RepairPanel> repairPanel;
    engine::Ref<engine::SceneObject> inventoryArts;
    engine::Ref<engine::SceneObject> inventoryEquipment;
    engine::Ref<engine::Button> closeInventoryButton;
    engine::Ref<engine::SceneObject> inventoryTabs;
    engine::Ref<engine::SceneObject> inventoryPlayerInfo;
    engine::Ref<CharacterRunButton> characterRunButton;
    engine::Ref<engine::SceneObject> toolsPanel;
    engine::Ref<WaitPanel> waitPanel;
    engine::Ref<engine::SceneObject> premiumShop;
    engine::Ref<engine::SceneObject> emoButton;
    engine::Ref<engine::SceneObject> stopReadingButton;
    engine::Ref<engine::SceneObject> workbenchPanel;
    engine::Ref<ConstructObjectAdjustmentPanel> constructObjectAdjustmentPanel;
    engine::Ref<ConstructObjectCreator> constructObjectCreator;
    engine::Ref<engine::UiImage> BlackScreen;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnQuit();
    void ShowInventoryParts(bool shown);
    /// The inventory window's title names the window that it shows the bag with (a text key).
    void TitleInventory(std::string key);
    void ShowOnlyTab(engine::SceneObject* shown);
    void SetUpForClosestTarget();
    engine::Routine BlackScreenRoutine(float duration, float processDuration, float waitTime);
    /// A game that takes the screen hides the mini-map with the other controls; its end gives an open one back.
    void HideMiniMapForGame();
    void GiveMiniMapBack();
    bool miniMapHiddenForGame_ = false;

    static inline engine::Ref<UIGlobalController> instance_;
};

}  // namespace greyfen
