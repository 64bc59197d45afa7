/*
 * Switches the HUD and its windows by setting scene objects active or inactive, through one
 * serving instance that Instance returns. Full windows show the PDA canvas and hide the control
 * canvas, while the small games leave the canvases alone and hide single controls. No list of open
 * windows is kept: a closing method shows a fixed set of objects again, whatever their state was
 * before. The exception is the mini map, whose earlier state is remembered across the detector and
 * fishing games. The black cover is the one sequence that runs over time in a routine of this
 * class.
 */
#include "ui/switchboard/ui_global_controller.h"

#include "core/events/global_events.h"
#include "crafting/repair/repair_panel.h"
#include "crafting/shelter/construct_object_adjustment_panel.h"
#include "crafting/shelter/construct_object_creator.h"
#include "engine/animation/tween.h"
#include "engine/animation/tween_system.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_image.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/lockpick/lockpick.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/tool_interaction_button.h"
#include "player/movement/character_run_button.h"
#include "player/spawn/player_factory.h"
#include "player/targets/interaction_observe.h"
#include "ui/hud/buttons_manager.h"
#include "ui/hud/wait_panel.h"
#include "ui/windows/tab_group.h"
#include "world/anomalies/detector_controller.h"
#include "world/fishing/fishing_controller.h"
#include "world/keypad/code_panel.h"

namespace greyfen {
namespace {

// A null object is passed over, which lets the methods below name their targets without checking
// each one.
void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Takes a reference to a scene object or to a component on one. Raw pointers do not match this
// template and go to the overload above.
template <class T>
void Show(const engine::Ref<T>& target, bool shown) {
    // A scene object is switched itself, a component through the object that owns it. The choice
    // is made at compile time because a scene object need not have an Owner for this to build.
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        Show(target.Get(), shown);
    } else {
        if (target) target->Owner().SetActive(shown);
    }
}

/// Seconds after the fade-out was asked for at which the black cover goes.
constexpr float kBlackScreenHold = 4;

}  // namespace

// Every reference is optional, so code that uses one directly must check it first. The names are
// plain strings: renaming a member does not rename its entry here.
void UIGlobalController::Describe(engine::Schema<UIGlobalController>& schema) {
    schema.Optional("detectorController", &UIGlobalController::detectorController);
    schema.Optional("lockpickPanel", &UIGlobalController::lockpickPanel);
    schema.Optional("lockpick", &UIGlobalController::lockpick);
    schema.Optional("usableQuickPanel", &UIGlobalController::usableQuickPanel);
    schema.Optional("weaponQuickPanel", &UIGlobalController::weaponQuickPanel);
    schema.Optional("interactionButtons", &UIGlobalController::interactionButtons);
    schema.Optional("inventoryButton", &UIGlobalController::inventoryButton);
    schema.Optional("cameraViewButton", &UIGlobalController::cameraViewButton);
    schema.Optional("joystick", &UIGlobalController::joystick);
    schema.Optional("timeUI", &UIGlobalController::timeUI);
    schema.Optional("currentMissionsUI", &UIGlobalController::currentMissionsUI);
    schema.Optional("ControlCanvas", &UIGlobalController::ControlCanvas);
    schema.Optional("PDACanvas", &UIGlobalController::PDACanvas);
    schema.Optional("tradePanel", &UIGlobalController::tradePanel);
    schema.Optional("inventoryUI", &UIGlobalController::inventoryUI);
    schema.Optional("statisticPanel", &UIGlobalController::statisticPanel);
    schema.Optional("perksPanel", &UIGlobalController::perksPanel);
    schema.Optional("questPanel", &UIGlobalController::questPanel);
    schema.Optional("multiplayerPanel", &UIGlobalController::multiplayerPanel);
    schema.Optional("chatPanel", &UIGlobalController::chatPanel);
    schema.Optional("settingsPanel", &UIGlobalController::settingsPanel);
    schema.Optional("tabs", &UIGlobalController::tabs);
    schema.Optional("closeButton", &UIGlobalController::closeButton);
    schema.Optional("toolInteractionButton", &UIGlobalController::toolInteractionButton);
    schema.Optional("fireButton", &UIGlobalController::fireButton);
    schema.Optional("interactionButton", &UIGlobalController::interactionButton);
    schema.Optional("secondInteractionButton", &UIGlobalController::secondInteractionButton);
    schema.Optional("itemTooltip", &UIGlobalController::itemTooltip);
    schema.Optional("equipment", &UIGlobalController::equipment);
    schema.Optional("StashUI", &UIGlobalController::StashUI);
    schema.Optional("MainStandUI", &UIGlobalController::MainStandUI);
    schema.Optional("itemBuyMessage", &UIGlobalController::itemBuyMessage);
    schema.Optional("CharacterInventoryUI", &UIGlobalController::CharacterInventoryUI);
    schema.Optional("miniMapOnButton", &UIGlobalController::miniMapOnButton);
    schema.Optional("miniMap", &UIGlobalController::miniMap);
    schema.Optional("buttonsManager", &UIGlobalController::buttonsManager);
    schema.Optional("fishingController", &UIGlobalController::fishingController);
    schema.Optional("codePanel", &UIGlobalController::codePanel);
    schema.Optional("repairPanel", &UIGlobalController::repairPanel);
    schema.Optional("inventoryArts", &UIGlobalController::inventoryArts);
    schema.Optional("inventoryEquipment", &UIGlobalController::inventoryEquipment);
    schema.Optional("closeInventoryButton", &UIGlobalController::closeInventoryButton);
    schema.Optional("inventoryTabs", &UIGlobalController::inventoryTabs);
    schema.Optional("inventoryPlayerInfo", &UIGlobalController::inventoryPlayerInfo);
    schema.Optional("characterRunButton", &UIGlobalController::characterRunButton);
    schema.Optional("toolsPanel", &UIGlobalController::toolsPanel);
    schema.Optional("waitPanel", &UIGlobalController::waitPanel);
    schema.Optional("premiumShop", &UIGlobalController::premiumShop);
    schema.Optional("emoButton", &UIGlobalController::emoButton);
    schema.Optional("stopReadingButton", &UIGlobalController::stopReadingButton);
    schema.Optional("workbenchPanel", &UIGlobalController::workbenchPanel);
    schema.Optional("constructObjectAdjustmentPanel", &UIGlobalController::constructObjectAdjustmentPanel);
    schema.Optional("constructObjectCreator", &UIGlobalController::constructObjectCreator);
    schema.Optional("BlackScreen", &UIGlobalController::BlackScreen);

    schema.Action("ActivateControlCanvas", &UIGlobalController::ActivateControlCanvas);
    schema.Action("DeactivateControlCanvas", &UIGlobalController::DeactivateControlCanvas);
    schema.Action("ActivatePDACanvas", &UIGlobalController::ActivatePDACanvas);
    schema.Action("DectivatePDACanvas", &UIGlobalController::DectivatePDACanvas);
    schema.Action("OpenInventory", &UIGlobalController::OpenInventory);
    schema.Action("OpenCharacterStatistics", &UIGlobalController::OpenCharacterStatistics);
    schema.Action("OpenCharacterPerks", &UIGlobalController::OpenCharacterPerks);
    schema.Action("OpenCharacterQuest", &UIGlobalController::OpenCharacterQuest);
    schema.Action("TriggerCloseInventoryButton", &UIGlobalController::TriggerCloseInventoryButton);
    schema.Action("ActivateTradePanel", &UIGlobalController::ActivateTradePanel);
    schema.Action("DeactivateTradePanel", &UIGlobalController::DeactivateTradePanel);
    schema.Action("OpenRepairPanel", &UIGlobalController::OpenRepairPanel);
    schema.Action("CloseRepairPanel", &UIGlobalController::CloseRepairPanel);
    schema.Action("OpenToolsPanel", &UIGlobalController::OpenToolsPanel);
    schema.Action("CloseToolsPanel", &UIGlobalController::CloseToolsPanel);
    schema.Action("OpenWorkbenchPanel", &UIGlobalController::OpenWorkbenchPanel);
    schema.Action("OpenPremShop", &UIGlobalController::OpenPremShop);
    schema.Action("DeactivateDetectorController", &UIGlobalController::DeactivateDetectorController);
    schema.Action("ResetCapturing", &UIGlobalController::ResetCapturing);
    schema.Action("DeactivateLockpick", &UIGlobalController::DeactivateLockpick);
    schema.Action("ActivateCodePanel", &UIGlobalController::ActivateCodePanel);
    schema.Action("DeactivateCodePanel", &UIGlobalController::DeactivateCodePanel);
    schema.Action("ActivateItemTooltip", &UIGlobalController::ActivateItemTooltip);
    schema.Action("DeactivateItemTooltip", &UIGlobalController::DeactivateItemTooltip);
    schema.Action("DeactivateStashUI", &UIGlobalController::DeactivateStashUI);
    schema.Action("ActivateEquipment", &UIGlobalController::ActivateEquipment);
    schema.Action("ActivateMainStandUI", &UIGlobalController::ActivateMainStandUI);
    schema.Action("DeactivateMainStandUI", &UIGlobalController::DeactivateMainStandUI);
    schema.Action("ActivateMiniMap", &UIGlobalController::ActivateMiniMap);
    schema.Action("DeactivateMiniMap", &UIGlobalController::DeactivateMiniMap);
    schema.Action("ActivateFishingController", &UIGlobalController::ActivateFishingController);
    schema.Action("DeactivateFishingController", &UIGlobalController::DeactivateFishingController);
    schema.Action("ResetJoystick", &UIGlobalController::ResetJoystick);
    schema.Action("ToggleStartReadingButton", &UIGlobalController::ToggleStartReadingButton);
}

// Gives null before the first instance is created and after the serving one is destroyed, so
// callers check the result.
UIGlobalController* UIGlobalController::Instance() { return instance_.Get(); }

// Only forgets the instance; the object itself is not destroyed.
void UIGlobalController::ResetInstance() { instance_ = nullptr; }

engine::Joystick* UIGlobalController::Joystick() const { return joystick.Get(); }
engine::SceneObject* UIGlobalController::ControlCanvasObject() const { return ControlCanvas.Get(); }
engine::SceneObject* UIGlobalController::PDACanvasObject() const { return PDACanvas.Get(); }

void UIGlobalController::OnCreate() {
    // One that is on its way out (destroyed, or its scene unloads: the game scene loaded anew) gives way to the
    // new one.
    if (UIGlobalController* serving = instance_.Get(); serving && serving != this && !serving->Destroying() &&
                                                       !serving->Owner().Destroying() &&
                                                       !serving->Owner().GetScene().Unloading()) {
        // The instance already serving keeps its place. Returning at once matters, as instance_
        // would otherwise point at the component that is just being destroyed.
        Destroy();
        return;
    }
    instance_ = this;
}

// Each subscription made here has its counterpart in OnDisable; one added to only one of them
// would pile up or outlive the component's active time.
void UIGlobalController::OnEnable() {
    GlobalEvents::OnDetectorGameStrated.Add(this, &UIGlobalController::ActivateDetectorController);
    GlobalEvents::OnDetectorGameEnded.Add(this, &UIGlobalController::DeactivateDetectorController);
    if (engine::Engine::Exists()) engine::Engine::Current().OnQuit.Add(this, &UIGlobalController::OnQuit);
    // The stash window is set up from here, so it does not have to be shown first. This runs again
    // each time the switchboard is enabled.
    if (StashUI) StashUI->Init();
}

// Acts only while both canvases are active. If OpenInventory has already hidden the controls, the
// PDA stays open.
void UIGlobalController::Start() {
    // The PDA is authored shown beside the HUD, so that the windows under it (the inventory's cells among
    // them) come alive with the scene; the game begins on the HUD unless a window was opened meanwhile.
    if (PDACanvas && PDACanvas->ActiveSelf() && ControlCanvas && ControlCanvas->ActiveSelf()) DectivatePDACanvas();
}

void UIGlobalController::OnDisable() {
    GlobalEvents::OnDetectorGameStrated.Remove(this, &UIGlobalController::ActivateDetectorController);
    GlobalEvents::OnDetectorGameEnded.Remove(this, &UIGlobalController::DeactivateDetectorController);
    if (engine::Engine::Exists()) engine::Engine::Current().OnQuit.Remove(this, &UIGlobalController::OnQuit);
}

void UIGlobalController::OnDestroy() {
    // A duplicate that gave way in OnCreate also comes through here, and the comparison keeps it
    // from clearing the serving instance.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Quitting goes through the same click as closing by hand, so whatever is bound to that button
// runs as well.
void UIGlobalController::OnQuit() { TriggerCloseInventoryButton(); }

// --- Canvases ---------------------------------------------------------------------------------------------

void UIGlobalController::ActivateControlCanvas() {
    Show(ControlCanvas, true);
    // The buttons are first set for no target and then for the closest one. If there is no local
    // character or no observer, the second step ends early and the empty state stands.
    if (buttonsManager) buttonsManager->InteractionStateUpdate(nullptr);
    SetUpForClosestTarget();
}

// Asks the local character's observer for its closest target and passes the answer to the buttons.
// A missing link on the way leaves the buttons unchanged.
void UIGlobalController::SetUpForClosestTarget() {
    if (!buttonsManager) return;
    Character* character = PlayerFactory::LocalCharacter();
    if (!character) return;
    auto* observer = character->Owner().GetComponentInChildren<InteractionObserve>(true);
    if (!observer) return;
    buttonsManager->InteractionStateUpdate(observer->GetClosestTarget());
}

void UIGlobalController::DeactivateControlCanvas() { Show(ControlCanvas, false); }

void UIGlobalController::DisableControlCanvas() { Show(ControlCanvas, false); }

void UIGlobalController::UpdateInteractionButton(ITarget* target) {
    if (buttonsManager) buttonsManager->InteractionStateUpdate(target);
}

// Leaves the control canvas as it is; OpenInventory is the one that swaps the two.
void UIGlobalController::ActivatePDACanvas() {
    Show(PDACanvas, true);
    ResetJoystick();
}

// The controls are not brought back here, so a caller that hid them must also call
// ActivateControlCanvas.
void UIGlobalController::DectivatePDACanvas() { Show(PDACanvas, false); }

// --- Windows ----------------------------------------------------------------------------------------------

void UIGlobalController::OpenInventory() {
    Show(PDACanvas, true);
    Show(ControlCanvas, false);
    Show(inventoryUI, true);
    // Hiding the controls does not by itself count on the stick being let go, so it is released
    // here and a held direction does not carry on behind the window.
    ResetJoystick();
}

// Opens the PDA on one of its six tab windows. For OpenCharacterPerks the inventory is opened and
// hidden again, perksPanel is shown and the other five are hidden. A window added to the PDA must
// join the list below, or it stays visible beside the chosen one.
void UIGlobalController::ShowOnlyTab(engine::SceneObject* shown) {
    OpenInventory();
    // This must follow OpenInventory, which has just shown the inventory.
    Show(inventoryUI, false);
    for (engine::SceneObject* tab : {statisticPanel.Get(), perksPanel.Get(), questPanel.Get(), multiplayerPanel.Get(),
                                     chatPanel.Get(), settingsPanel.Get()})
        Show(tab, tab == shown);
    // The tab strip marks the window that is open.
    if (tabs)
        if (auto* group = tabs->GetComponent<TabGroup>()) group->SelectPanel(shown);
}

void UIGlobalController::OpenCharacterStatistics() { ShowOnlyTab(statisticPanel.Get()); }
void UIGlobalController::OpenCharacterPerks() { ShowOnlyTab(perksPanel.Get()); }
void UIGlobalController::OpenCharacterQuest() { ShowOnlyTab(questPanel.Get()); }

// Clicks the button instead of hiding canvases, so closing from code and closing by the player
// take the same path. Without the button nothing closes.
void UIGlobalController::TriggerCloseInventoryButton() {
    if (closeInventoryButton) closeInventoryButton->Click();
}

void UIGlobalController::ActivateTradePanel() {
    Show(PDACanvas, true);
    Show(ControlCanvas, false);
    Show(inventoryUI, false);
    Show(tradePanel, true);
    // The braces hold pointers, so no reference is copied, and all of them must have one type.
    // References to components therefore get their own Show calls, here and in the lists further
    // down.
    for (const auto* hidden : {&statisticPanel, &perksPanel, &multiplayerPanel, &chatPanel, &tabs, &closeButton})
        Show(*hidden, false);
    ResetJoystick();
}

// The inventory, its close button and the tab strip are made active again although the PDA is now
// hidden, so the next OpenInventory finds them in place. The other windows hidden for the trade
// are not shown again.
void UIGlobalController::DeactivateTradePanel() {
    Show(ControlCanvas, true);
    Show(PDACanvas, false);
    Show(tradePanel, false);
    Show(inventoryUI, true);
    Show(closeButton, true);
    Show(tabs, true);
}

// Hides or restores the inventory's own contents, so that a panel can borrow its window. An
// opening that passes false needs a closing that passes true, or the inventory comes up without
// its arts, equipment, tabs and player info.
void UIGlobalController::ShowInventoryParts(bool shown) {
    for (const auto* part : {&inventoryArts, &inventoryEquipment, &inventoryTabs, &inventoryPlayerInfo})
        Show(*part, shown);
}

void UIGlobalController::TitleInventory(std::string key) {
    // The title is found by its path under inventoryUI, so renaming or moving one of these objects
    // leaves the title unchanged without any error.
    engine::SceneObject* title = inventoryUI ? inventoryUI->Find("Panel/TitleBar/Title") : nullptr;
    if (auto* text = title ? title->GetComponent<engine::LocalizedText>() : nullptr) text->SetKey(std::move(key));
}

// Shows the repair panel in place of the inventory's parts and borrows the title. inventoryUI
// itself is not switched on here, unlike in OpenWorkbenchPanel.
void UIGlobalController::OpenRepairPanel() {
    Show(PDACanvas, true);
    Show(ControlCanvas, false);
    Show(repairPanel, true);
    ShowInventoryParts(false);
    TitleInventory(kRepairerTitle);
}

// Returns to the HUD and puts the parts and the title back, since the inventory would otherwise
// open next time with the repairer's title.
void UIGlobalController::CloseRepairPanel() {
    Show(PDACanvas, false);
    Show(ControlCanvas, true);
    Show(repairPanel, false);
    ShowInventoryParts(true);
    TitleInventory(kInventoryTitle);
}

void UIGlobalController::OpenToolsPanel() {
    Show(PDACanvas, true);
    Show(ControlCanvas, false);
    Show(toolsPanel, true);
    ShowInventoryParts(false);
    TitleInventory(kToolsetTitle);
}

// Neither canvas is touched: the PDA stays open and the player is back at the inventory, where
// CloseRepairPanel leads to the HUD.
void UIGlobalController::CloseToolsPanel() {
    Show(toolsPanel, false);
    ShowInventoryParts(true);
    TitleInventory(kInventoryTitle);
}

// Goes through OpenInventory, so the canvases are swapped, inventoryUI is shown and the joystick
// is released before the parts make room for the workbench.
void UIGlobalController::OpenWorkbenchPanel() {
    OpenInventory();
    Show(workbenchPanel, true);
    ShowInventoryParts(false);
    TitleInventory(kWorkbenchTitle);
}

// Like CloseToolsPanel, this ends in the open inventory and not on the HUD.
void UIGlobalController::CloseWorkBenchPanel() {
    Show(workbenchPanel, false);
    ShowInventoryParts(true);
    TitleInventory(kInventoryTitle);
}

void UIGlobalController::OpenPremShop() {
    // The shop is a window of the PDA: the PDA opens on it, with its tab marked.
    OpenInventory();
    // OpenInventory has just shown the inventory, so hiding it has to come second.
    Show(inventoryUI, false);
    Show(premiumShop, true);
    if (tabs)
        if (auto* group = tabs->GetComponent<TabGroup>()) group->SelectPanel(premiumShop.Get());
}

// Hides the controls, shows the panel and then hands it the object, so the panel is already active
// when SetCurrentWorkbench runs.
void UIGlobalController::OpenConstructObjectAdjustmentPanel(ConstructObjectDataContainer* constructObject) {
    Show(ControlCanvas, false);
    Show(constructObjectAdjustmentPanel, true);
    if (constructObjectAdjustmentPanel) constructObjectAdjustmentPanel->SetCurrentWorkbench(constructObject);
}

// The control canvas is left alone here, unlike in OpenConstructObjectAdjustmentPanel.
void UIGlobalController::OpenObjectCreator(ConstructObjectDataContainer* emptyObje) {
    Show(constructObjectCreator, true);
    if (constructObjectCreator) constructObjectCreator->SetCurrentEmptyObject(emptyObje);
}

// Hides both panels whichever was open. The controls stay as they are, so showing them again is
// left to the caller.
void UIGlobalController::CloseShelterPanels() {
    Show(constructObjectCreator, false);
    Show(constructObjectAdjustmentPanel, false);
}

// --- Games that take the screen ---------------------------------------------------------------------------

void UIGlobalController::ActivateDetectorController(Artifact* artifact, AnomalyBase* anomalyBase) {
    // The artifact is handed over before the panel is shown, so that the controller already has it
    // when its object becomes active.
    if (detectorController) detectorController->SetArtifact(artifact, anomalyBase);
    Show(detectorController, true);
    for (const auto* hidden : {&weaponQuickPanel, &usableQuickPanel, &interactionButtons, &inventoryButton,
                               &cameraViewButton, &timeUI, &emoButton})
        Show(*hidden, false);
    // The map is hidden apart from the list, because whether it was open has to be remembered.
    HideMiniMapForGame();
    Show(joystick, false);
    ResetJoystick();
}

// Also runs when OnDetectorGameEnded is raised. The listed controls are shown without looking at
// their earlier state; the mini map alone depends on what was noted at the start.
void UIGlobalController::DeactivateDetectorController() {
    Show(detectorController, false);
    for (const auto* shown : {&weaponQuickPanel, &usableQuickPanel, &interactionButtons, &inventoryButton,
                              &cameraViewButton, &timeUI, &miniMapOnButton})
        Show(*shown, true);
    GiveMiniMapBack();
    Show(joystick, true);
    const engine::RoomService* rooms = engine::RoomService::Find();
    // The emotes come back only while the room service is connected. Without a service the
    // condition is false and the button stays hidden.
    Show(emoButton, rooms && rooms->IsConnected());
}

// Only tells the detector to stop capturing; the HUD is not restored by this call itself.
void UIGlobalController::ResetCapturing() {
    if (detectorController) detectorController->StopArtifactCapturing();
}

void UIGlobalController::ActivateLockpick(DropContainer* dropContainer) {
    // The container is set before the panel is shown, so the game does not come up with the one
    // from last time.
    if (lockpick) lockpick->currentContainer = dropContainer;
    Show(lockpickPanel, true);
    Show(usableQuickPanel, false);
    Show(joystick, false);
    // While lockpickPanel is active, ActivetaInteractionButton refuses to show this button, so a
    // new target cannot bring it back in the middle of the game.
    Show(interactionButton, false);
    ResetJoystick();
}

void UIGlobalController::DeactivateLockpick() {
    // The breaking effect is switched off separately, so it is not left showing for the next lock.
    if (lockpick) Show(lockpick->breakLockpickEffect, false);
    Show(lockpickPanel, false);
    Show(usableQuickPanel, true);
    Show(joystick, true);
    // Shown directly, whether or not a target is near; ActivetaInteractionButton and its check are
    // not involved.
    Show(interactionButton, true);
}

// Hides the mission list as well, which the detector game leaves visible. The canvases stay as
// they are, since the panel is shown with the HUD still active.
void UIGlobalController::ActivateCodePanel() {
    Show(codePanel, true);
    for (const auto* hidden : {&weaponQuickPanel, &usableQuickPanel, &interactionButtons, &inventoryButton,
                               &cameraViewButton, &timeUI, &currentMissionsUI})
        Show(*hidden, false);
    Show(joystick, false);
    ResetJoystick();
}

void UIGlobalController::DeactivateCodePanel() {
    Show(codePanel, false);
    for (const auto* shown : {&weaponQuickPanel, &usableQuickPanel, &interactionButtons, &inventoryButton,
                              &cameraViewButton, &timeUI, &currentMissionsUI, &miniMapOnButton})
        Show(*shown, true);
    Show(joystick, true);
}

// --- Single controls --------------------------------------------------------------------------------------

void UIGlobalController::ActivateToolInteractionButton() { Show(toolInteractionButton, true); }
void UIGlobalController::DeactivateToolInteractionButton() { Show(toolInteractionButton, false); }
void UIGlobalController::ActivateFireButton() { Show(fireButton, true); }
void UIGlobalController::DeactivateFireButton() { Show(fireButton, false); }
void UIGlobalController::ActivetaInteractionButton() {
    // The lock-picking game holds the button back until it ends, though a new target comes near meanwhile.
    if (lockpickPanel && lockpickPanel->ActiveSelf()) return;
    Show(interactionButton, true);
}
void UIGlobalController::DeactivateInteractionButton() { Show(interactionButton, false); }
void UIGlobalController::ToggleSecondInteractionButton(bool isActive) { Show(secondInteractionButton, isActive); }

// Refreshes the interaction buttons too, so they match the target that is closest at this moment.
void UIGlobalController::ActivateRunButton() {
    Show(characterRunButton, true);
    SetUpForClosestTarget();
}

void UIGlobalController::DeactivateRunButton() { Show(characterRunButton, false); }
void UIGlobalController::ActivateItemTooltip() { Show(itemTooltip, true); }

void UIGlobalController::DeactivateItemTooltip() {
    // The subscription is dropped before hiding, so a hidden tooltip is not left following a
    // cooldown.
    if (itemTooltip) itemTooltip->UnsubscribeFromCooldown();
    Show(itemTooltip, false);
}

void UIGlobalController::DeactivateStashUI() { Show(StashUI, false); }
void UIGlobalController::ActivateEquipment() { Show(equipment, true); }
void UIGlobalController::ActivateMainStandUI() { Show(MainStandUI, true); }
void UIGlobalController::DeactivateMainStandUI() { Show(MainStandUI, false); }
// Shows the button only; the map itself is not opened.
void UIGlobalController::ActivateMiniMap() { Show(miniMapOnButton, true); }

// Closes the map without noting it in miniMapHiddenForGame_, so this call gives no reason to open
// it again after a game.
void UIGlobalController::DeactivateMiniMap() {
    Show(miniMapOnButton, false);
    Show(miniMap, false);
}

// Takes the same controls away as the code panel and also the mini map, whose state
// HideMiniMapForGame keeps for the end.
void UIGlobalController::ActivateFishingController() {
    Show(fishingController, true);
    for (const auto* hidden : {&weaponQuickPanel, &usableQuickPanel, &interactionButtons, &inventoryButton,
                               &cameraViewButton, &timeUI, &currentMissionsUI})
        Show(*hidden, false);
    HideMiniMapForGame();
    Show(joystick, false);
    ResetJoystick();
}

void UIGlobalController::DeactivateFishingController() {
    Show(fishingController, false);
    for (const auto* shown : {&weaponQuickPanel, &usableQuickPanel, &interactionButtons, &inventoryButton,
                              &cameraViewButton, &timeUI, &currentMissionsUI, &miniMapOnButton})
        Show(*shown, true);
    // The button has come back with the list above; the map follows only if the game was what
    // closed it.
    GiveMiniMapBack();
    Show(joystick, true);
}

// The flag is only ever set here and never cleared, so a second start before an end does no harm.
// With the map open, the first call hides it and sets the flag; the second finds it hidden and
// leaves the flag true, so the map still returns.
void UIGlobalController::HideMiniMapForGame() {
    Show(miniMapOnButton, false);
    // Only an open map is given back: one that the player had closed stays closed.
    if (engine::SceneObject* map = miniMap.Get(); map && map->ActiveSelf()) {
        map->SetActive(false);
        miniMapHiddenForGame_ = true;
    }
}

void UIGlobalController::GiveMiniMapBack() {
    if (miniMapHiddenForGame_) Show(miniMap, true);
    // Cleared after use, so a further end without a new start does not open a map that the player
    // has closed since.
    miniMapHiddenForGame_ = false;
}

void UIGlobalController::ResetJoystick() {
    if (joystick) joystick->Release();
}

// --- Timed covers -----------------------------------------------------------------------------------------

void UIGlobalController::StartWaitPanel(float duration, std::function<void()> cancelAction) {
    // Without a panel the wait does not begin and cancelAction is not called from here, so a
    // caller must not count on it.
    if (!waitPanel) return;
    // The panel's object is made active before its routine is started on it.
    waitPanel->Owner().SetActive(true);
    waitPanel->StartProgressRoutine(duration, std::move(cancelAction));
}

// Differs from StartWaitPanel in the routine it starts, and so in the action it hands over. A
// missing panel again means that the action is not run from here.
void UIGlobalController::StartWaitPanelWithResult(float duration, std::function<void()> resultAction) {
    if (!waitPanel) return;
    waitPanel->Owner().SetActive(true);
    waitPanel->StartProgressRoutineWithResultAction(duration, std::move(resultAction));
}

void UIGlobalController::ToggleStartReadingButton(bool isOn) {
    Show(stopReadingButton, isOn);
    // Turning the button on ends here. Turning it off also ends the consuming animation and brings
    // the controls back with fresh interaction buttons.
    if (isOn) return;
    if (Character* character = PlayerFactory::LocalCharacter(); character && character->PlayerAnimation)
        character->PlayerAnimation->SetIsConsumingToFalse();
    ActivateControlCanvas();
}

// With duration 1, processDuration 3 and waitTime 0.5, the cover darkens from 0 to 1 second, the
// controls return at 3, the cover clears from 3.5 to 4.5 and its object is hidden at 7. The call
// returns at once, as the routine does the waiting.
void UIGlobalController::DoSimpleBlackScreen(float duration, float processDuration, float waitTime) {
    StartRoutine(BlackScreenRoutine(duration, processDuration, waitTime));
}

engine::Routine UIGlobalController::BlackScreenRoutine(float duration, float processDuration, float waitTime) {
    // Without a cover the fades drop out, but the controls are still hidden for processDuration.
    if (BlackScreen) {
        BlackScreen->Owner().SetActive(true);
        engine::UiImage* cover = BlackScreen.Get();
        // The tween is tied to the cover image, which is how DeactivateAnimation can find and stop
        // it later. Only the alpha changes; the colour is read afresh at each step.
        engine::TweenSystem::Of().To<float>(
            *cover, [cover] { return cover->GetColor().a; },
            [cover](const float& alpha) { cover->SetColor(cover->GetColor().WithAlpha(alpha)); }, 1.0f, duration);
    }
    Show(ControlCanvas, false);
    co_await engine::Seconds(processDuration);
    DeactivateAnimation(duration, waitTime);
    // The hold counts from the request to fade out, so waitTime plus duration should stay within 4
    // seconds. With 3 and 2 the cover would be hidden one second before its fade ends.
    co_await engine::Seconds(kBlackScreenHold);
    Show(BlackScreen, false);
}

// Starts the fade back to clear and returns without waiting for it; BlackScreenRoutine hides the
// cover's object afterwards.
void UIGlobalController::DeactivateAnimation(float animationDuration, float waitTime) {
    if (BlackScreen) {
        engine::UiImage* cover = BlackScreen.Get();
        // The darkening may still be running when processDuration is shorter than duration, say 1
        // against 2. It is stopped first, or two tweens would write the same alpha against each
        // other.
        engine::TweenSystem::Of().Kill(*cover);
        engine::TweenSystem::Of()
            .To<float>(
                *cover, [cover] { return cover->GetColor().a; },
                [cover](const float& alpha) { cover->SetColor(cover->GetColor().WithAlpha(alpha)); }, 0.0f,
                animationDuration)
            .SetDelay(waitTime);
    }
    // The controls become active as soon as the fade-out is asked for, while the cover may still
    // be dark.
    Show(ControlCanvas, true);
}

}  // namespace greyfen
