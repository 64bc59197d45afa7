/*
 * Shows one world container at a time in a shared set of window cells and writes those cells back
 * when it closes. SetDropContainer leads into UpdateContainer, which copies the container's own
 * cells into the window's first cells and hands these to the container as its slot list.
 * CloseContainer leads into UpdateContainerOnClose, which refills the own cells and then finishes
 * locally or sends one update per cell to the room. Both directions pair cells by index and share
 * usable_, the number of cells in use, and showing_, which is set while a write-back is due.
 */
#include "inventory/containers/stash_ui.h"

#include "core/helpers/get_child.h"
#include "core/text/localize.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/containers/stashes/personal_stash.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/detector.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "npc/bodies/npc_missed_part.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/npc_equipment.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/units/entity.h"

#include <fmt/format.h>

namespace greyfen {
namespace {

// The registered window. Init and OnEnable set it, and OnDestroy clears it.
engine::Ref<StashUI> instance;

// Without a room service this is false, so a closing container is then written back locally.
bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

}  // namespace

StashUI::~StashUI() = default;

StashUI* StashUI::Instance() { return instance.Get(); }

void StashUI::Init() {
    initialized = true;
    // The window of a game scene loaded anew (as going online loads it) takes over from the one of the scene
    // that it replaces, which is still being unloaded.
    if (StashUI* current = instance.Get(); current && current != this && !current->Owner().GetScene().Unloading()) {
        // The registered window stays in place, and this one goes without touching it.
        Destroy();
        return;
    }
    instance = this;
}

void StashUI::OnDestroy() {
    // A window that was turned away or already replaced must not unregister the one now in use.
    if (instance.Get() == this) instance.Reset();
}

void StashUI::OnEnable() {
    // Registers a window that is enabled before Init has run, but never displaces one already
    // registered.
    if (instance.Get() == nullptr) instance = this;
    if (auto* switchboard = ::greyfen::UIGlobalController::Instance()) switchboard->ResetJoystick();
}

void StashUI::OnDisable() {
    // However the window goes (the close buttons, a death, a room change), the bag shows its worn cells again.
    ShowWornCells(inventorySystemController.Get());
}

void ShowWornCells(InventorySystemController* isc) {
    if (!isc)
        if (Character* character = PlayerFactory::LocalCharacter()) isc = character->InventorySystemController.Get();
    // With neither a controller nor a local character there is no bag to restore, so nothing
    // happens.
    if (!isc) return;
    engine::SceneObject& inventoryWindow = isc->characterInventoryUI ? *isc->characterInventoryUI : isc->Owner();
    if (engine::SceneObject* worn = GetChild::FindChild(inventoryWindow, "Equipment", true)) worn->SetActive(true);
}

void StashUI::FixedUpdate() {
    if (CurrentWeightText)
        CurrentWeightText->SetText(
            fmt::format("{}: {:.1f}", L::Localize("DescWords.Weight"), GetTotalItemsWeight(UsableSlots())));
}

PlayerContainer* StashUI::DropContainer() const { return _container.Get(); }

void StashUI::SetDropContainer(PlayerContainer* value) {
    // The remembered container must change only after this call, which still needs the previous
    // one in order to write it back.
    UpdateContainer(value);
    _container = value;
}

// Window cell i stands for own cell i of the shown container, so the order of this list must stay
// the same between showing and closing.
std::vector<ItemSlot*> StashUI::GetContainerSlot() {
    engine::SceneObject* parent = slotsContainer.Get();
    if (!parent) parent = &Owner();
    return parent->GetComponentsInChildren<ItemSlot>(true);
}

std::vector<ItemSlot*> StashUI::UsableSlots() {
    std::vector<ItemSlot*> cells = GetContainerSlot();
    // The count is 0 until a container has been shown, so the list is empty and the weight reads
    // 0.0 before that.
    if (cells.size() > usable_) cells.resize(usable_);
    return cells;
}

// Sets the parent under which the window's cells are looked up from now on; null puts the lookup
// back on the window's own object.
void StashUI::GetCurrentContainerTransform(engine::SceneObject* transform) { slotsContainer = transform; }

void StashUI::UpdateContainer(PlayerContainer* newContainer) {
    if (!newContainer) return;
    // A container still shown is written back before another takes the window's cells.
    if (PlayerContainer* previous = _container.Get(); showing_ && previous && previous != newContainer)
        CloseContainer();

    if (ownerName) {
        std::string caption;
        if (const Entity* owner = newContainer->ownerEntity.Get()) {
            const std::string key = "Creatures." + owner->EntityName;
            caption = L::Localize(key);
            // A caption equal to its key counts as untranslated, and the unit's plain name is
            // shown instead.
            if (caption == key) caption = owner->EntityName;
        }
        ownerName->SetText(std::move(caption));
    }

    const std::vector<ItemSlot*> window = GetContainerSlot();
    const std::vector<ItemSlot*> own = newContainer->GetContainerSlot();
    if (own.size() > window.size())
        engine::Log::Warning("[StashUI] {} has {} cells, the window only {}", newContainer->Owner().Name(), own.size(),
                             window.size());
    // With 12 own cells and 30 window cells this is 12: cells 0 to 11 are offered and 12 to 29 are
    // hidden.
    usable_ = std::min(own.size(), window.size());
    // The window's cells take the kind of the first own cell; a container without cells gets the
    // drop-container kind.
    const ItemSlotType kind = own.empty() ? ItemSlotType::dropContainer : own.front()->ItemSlotType;
    for (std::size_t i = 0; i < window.size(); ++i) {
        ItemSlot& cell = *window[i];
        cell.ItemSlotType = kind;
        cell.SetItem(nullptr);
        cell.SetAmount(0);
        if (cell.Block) cell.Block->SetActive(false);
        // Only the container's number of cells is offered.
        cell.Owner().SetActive(i < usable_);
    }
    for (std::size_t i = 0; i < usable_; ++i) {
        if (!own[i]->HasItem()) continue;
        window[i]->SetItem(own[i]->GetItem());
        window[i]->SetAmount(own[i]->Amount());
        // The block mark is shown only over a broken wearable; the loop above has switched it off
        // everywhere else.
        if (const auto* wearable = dynamic_cast<const WearableItem*>(own[i]->GetItem().get()))
            if (window[i]->Block) window[i]->Block->SetActive(wearable->IsBroken);
    }
    // Cleared first, because a container that is neither kind of stash sets no caption below and
    // would keep the previous one's.
    if (currentSectorText) currentSectorText->SetText("");
    Owner().SetActive(true);
    newContainer->SetItemSlots(UsableSlots());
    // The sector of a personal stash and the common stash's caption come with the stashes themselves.
    if (putAllButton) putAllButton->SetActive(newContainer->isPersonalStash);
    if (currentSectorText) {
        if (const auto* personal = newContainer->Owner().GetComponent<PersonalStash>()) {
            std::string sector = personal->Sector;
            // Every occurrence of the word is cut out, so "Sector3" leaves "3" to follow the
            // localized word.
            for (std::size_t at; (at = sector.find("Sector")) != std::string::npos;) sector.erase(at, 6);
            currentSectorText->SetText(L::Localize("DescWords.Sector") + sector);
        } else if (newContainer->Owner().GetComponent<CommonStash>()) {
            currentSectorText->SetText(L::Localize("DescWords.CommonStash"));
        }
    }
    showing_ = true;
}

void StashUI::CloseContainer() {
    PlayerContainer* container = _container.Get();
    // The container stays remembered after closing, so showing_ is what keeps a second close from
    // writing again.
    if (!container || !showing_) return;
    UpdateContainerOnClose(container);
}

void StashUI::UpdateContainerOnClose(PlayerContainer* container) {
    engine::Log::Info("Try to update container on close");
    if (!container) return;
    // Cleared before the write-back, so that a close reached again during the calls below returns
    // at once.
    showing_ = false;
    const std::vector<ItemSlot*> own = container->GetContainerSlot();
    CurrentItemSlots.clear();
    for (ItemSlot* cell : own) {
        CurrentItemSlots.emplace_back(cell);
        // Emptied first, so that an own cell whose window cell was cleared by the player ends up
        // empty too.
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    const std::vector<ItemSlot*> window = UsableSlots();
    for (std::size_t i = 0; i < window.size() && i < own.size(); ++i)
        if (window[i]->HasItem()) {
            own[i]->SetItem(window[i]->GetItem());
            own[i]->SetAmount(window[i]->Amount());
        }
    // The stashes are this device's own: written back and saved here, online too.
    const bool commonStash = container->Owner().GetComponent<CommonStash>() != nullptr;
    // Any one of these four cases keeps the write-back local and returns before the calls to the
    // room.
    if (!InRoom() || container->isPersonalStash || commonStash || !container->networkView) {
        container->UpdateDroContainerItems();
        if (auto* personal = container->Owner().GetComponent<PersonalStash>()) personal->SaveItems();
        return;
    }
    // Every close gives the container its own cells back, whatever the calls below do.
    container->RestoreOwnSlots();
    // Empty cells are sent as well, since the other players' copies must also lose what was taken
    // out.
    for (ItemSlot* cell : own) {
        if (!_container.Get()) return;  // removed on the way (emptied)
        SendUpdateItemRPC(cell, cell->slotId, container);
    }
    // A body's outfit follows what is left in it, on every client; a creature's looted helmet goes from its
    // drawing for everyone.
    if (auto* body = dynamic_cast<NPCEquipment*>(container); body && !body->Destroying()) {
        container->networkView->Call("UpdateSkin", engine::protocol::CallTarget::all);
        if (dynamic_cast<BeastEquipment*>(body)) NPCMissedPart::ChangeSkinOf(body->Owner());
    }
}

void StashUI::SendUpdateItemRPC(BaseItemSlot* slot, int slotId, PlayerContainer* container) {
    if (!container || container->Destroying() || container->isPersonalStash || !slot) return;
    engine::NetworkView* view = container->networkView.Get();
    if (!view) return;
    // Goes out before each cell's update, so the open mark has ended by the time the update is
    // sent; three cells send it three times.
    container->SendOpened(false);
    const std::shared_ptr<Item> item = slot->GetItem();
    if (!item) {
        view->Call("UpdateEmptyItemRPC", engine::protocol::CallTarget::all, slotId);
    } else if (const auto* detector = dynamic_cast<const Detector*>(item.get())) {
        container->UpdateDetectorRPC(*detector, slotId);
    } else if (const auto* weapon = dynamic_cast<const Weapon*>(item.get())) {
        container->UpdateWeaponRPC(*weapon, slotId);
    } else {
        // Only this kind of update carries an amount; detectors and weapons are sent without one.
        container->UpdateItemRPC(*item, slotId, slot->Amount());
    }
}

void StashUI::OnClick_GetAllItems() {
    // A container that is remembered but no longer shown is left alone.
    if (PlayerContainer* container = _container.Get(); container && showing_) container->GetAllItems();
}

void StashUI::OnClick_Close() {
    // Nothing is written back here; the switchboard runs the closing.
    if (auto* switchboard = ::greyfen::UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
}

void StashUI::OnClick_PutAllItems() {
    if (PlayerContainer* container = _container.Get(); container && showing_) container->PutAllItems();
}

// For example, 4 items of weight 0.35 and 1 of weight 2 give 3.4.
float StashUI::GetTotalItemsWeight(const std::vector<ItemSlot*>& allSlots) {
    float total = 0;
    for (const ItemSlot* cell : allSlots)
        if (cell->HasItem()) total += cell->GetItem()->Weight * static_cast<float>(cell->Amount());
    return total;
}

void StashUI::Describe(engine::Schema<StashUI>& schema) {
    // The references are optional, which is why the methods above test them before use.
    schema.Optional("inventorySystemController", &StashUI::inventorySystemController);
    schema.Optional("UIGlobalController", &StashUI::UIGlobalController);
    schema.Optional("ownerName", &StashUI::ownerName);
    schema.Optional("slotsContainer", &StashUI::slotsContainer);
    schema.Optional("CurrentWeightText", &StashUI::CurrentWeightText);
    schema.Optional("currentSectorText", &StashUI::currentSectorText);
    schema.Optional("putAllButton", &StashUI::putAllButton);
    schema.Action("CloseContainer", &StashUI::CloseContainer);
    schema.Action("OnClick_GetAllItems", &StashUI::OnClick_GetAllItems);
    schema.Action("OnClick_PutAllItems", &StashUI::OnClick_PutAllItems);
    schema.Action("OnClick_Close", &StashUI::OnClick_Close);
}

}  // namespace greyfen
