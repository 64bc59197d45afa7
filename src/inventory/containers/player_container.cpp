#include "inventory/containers/player_container.h"

#include "core/helpers/get_child.h"
#include "core/saves/get_item_from_json.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/session_data.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/dead_enemy_container.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/containers/stashes/personal_stash.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/stands/collection_stand.h"
#include "inventory/usable_item_slot.h"
#include "model/items/detector.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "npc/bodies/npc_missed_part.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/npc_equipment.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/outline/sprite_outline.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/units/entity.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

/// The record kinds that travel: a plain item, a weapon that is no detector, a detector.
enum Kind : int { kEmpty = -1, kItem = 0, kWeapon = 1, kDetector = 2 };

int KindOf(const Item& item) {
    if (dynamic_cast<const Detector*>(&item)) return kDetector;
    if (dynamic_cast<const Weapon*>(&item)) return kWeapon;
    return kItem;
}

std::string RecordOf(Item& item) {
    if (auto* weapon = dynamic_cast<Weapon*>(&item); weapon && !dynamic_cast<Detector*>(&item))
        return RecordToJson(ItemDataGetter::GetWeaponsData(*weapon));
    return RecordToJson(ItemDataGetter::GetItemData(item));
}

const char* AddCallOf(int kind) {
    switch (kind) {
        case kWeapon:
            return "AddWeaponRPCByJSON";
        case kDetector:
            return "AddDetectorRPCByJSON";
        default:
            return "AddItemRPCByJSON";
    }
}

int LocalNumber() {
    engine::RoomService* rooms = engine::RoomService::Find();
    const engine::NetPlayer* local = rooms && rooms->InRoom() ? rooms->LocalPlayer() : nullptr;
    return local ? local->number : 0;
}

/// The call was made by this client itself (it runs its own calls at once), or offline.
bool FromHere(const engine::CallInfo& info) { return info.sender == 0 || info.sender == LocalNumber(); }

CharacterInventory* LocalInventory() {
    Character* character = PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    return controller ? controller->characterInventory.Get() : nullptr;
}

void Empty(BaseItemSlot& cell) {
    cell.SetItem(nullptr);
    cell.SetAmount(0);
}

void Put(BaseItemSlot& cell, std::shared_ptr<Item> item, int amount) {
    cell.SetItem(std::move(item));
    cell.SetAmount(amount);
}

/// The cells hold the records of an answer of the controller, kind, record and amount alike.
bool Holds(const std::vector<ItemSlot*>& cells, const std::vector<int>& kinds, const std::vector<std::string>& records,
           const std::vector<int>& amounts) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::shared_ptr<Item> item = cells[i]->GetItem();
        if (kinds[i] == kEmpty ? item != nullptr
                               : !item || KindOf(*item) != kinds[i] || cells[i]->Amount() != amounts[i] ||
                                     RecordOf(*item) != records[i])
            return false;
    }
    return true;
}

/// Scales of a container lying as a dropped backpack and standing as a pile.
constexpr float kLyingScale = 5;
constexpr float kStandingScale = 3;

/// An item's icon is drawn for the interface, many times larger than the world's sprites: lying on the ground,
/// the backpack takes the width that the pile's own sprite has standing, whatever its pixels.
std::shared_ptr<const engine::Sprite> LyingLook(const std::shared_ptr<const engine::Sprite>& icon,
                                                const engine::Sprite* standing) {
    if (!icon || !standing || icon->rect.w <= 0 || standing->Size().x <= 0) return icon;
    auto look = std::make_shared<engine::Sprite>(*icon);
    look->pixelsPerUnit = static_cast<float>(icon->rect.w) * kLyingScale / (standing->Size().x * kStandingScale);
    return look;
}

}  // namespace

PlayerContainer::~PlayerContainer() = default;

// --- Interaction ------------------------------------------------------------------------------------------------

std::string PlayerContainer::Tag() const { return Owner().Tag(); }

void PlayerContainer::OnSelected() {
    if (auto* outline = Owner().GetComponent<SpriteOutline>()) outline->SetEnabled(true);
}

void PlayerContainer::OnDeselected() {
    useHeld_ = false;  // a press kept while waiting is for the container that the player faced
    try {
        if (Destroying() || Owner().Destroying()) return;
        if (SpriteOutline* outline = containerOutline.Get()) outline->SetEnabled(false);
    } catch (const std::exception& error) {
        engine::Log::Warning("OnDeselected failed: {}", error.what());
    }
}

void PlayerContainer::SecondAction() { throw std::logic_error("SecondAction is not implemented for containers"); }

bool PlayerContainer::WaitsForContents() const { return waitingForContents_ && Online(); }

bool PlayerContainer::HoldUse(Character* sender) {
    if (!WaitsForContents()) return false;
    heldUse_ = sender;
    useHeld_ = true;
    // A question given up (not answered in time, or answered with what cannot be used) is asked again.
    if (!asking_) Ask();
    return true;
}

void PlayerContainer::ServeHeldUse() {
    if (!std::exchange(useHeld_, false)) return;
    // The character who pressed may have gone since (left the scene), or fallen, with the respawn panel over
    // everything: nobody is there to be shown it.
    const PlayerStats* stats = PlayerStats::Instance();
    if (stats && stats->IsDead) return;
    if (Character* sender = heldUse_.Get()) Use(sender);
}

void PlayerContainer::Use(Character* sender) {
    if (isOpenedByPlayerNow || HoldUse(sender)) return;
    StashUI* window = Window();
    if (!window) return;
    const bool online = Online();
    if (online && !isPersonalStash) {
        window->CurrentItemSlots.clear();
        for (ItemSlot* cell : GetInventoryAndUsableItemSlots()) window->CurrentItemSlots.emplace_back(cell);
    }
    window->SetDropContainer(this);
    if (online) {
        window->IsPersonalStash = isPersonalStash;
        if (!isPersonalStash) window->Sender = sender;
    }
    if (online && !isPersonalStash) SendOpened(true);
    if (online && !networkView) networkView = Owner().GetComponent<engine::NetworkView>();

    // The opening steps: the bag beside the window, without the worn cells, and no controls meanwhile.
    const bool shown = window->Owner().ActiveSelf();
    InventorySystemController* isc = Controller();
    UIGlobalController* switchboard = UIGlobalController::Instance();
    engine::SceneObject* inventoryWindow = nullptr;
    if (isc) inventoryWindow = isc->characterInventoryUI ? isc->characterInventoryUI.Get() : &isc->Owner();
    if (shown && switchboard) switchboard->OpenInventory();
    if (inventoryWindow) inventoryWindow->SetActive(shown);
    if (switchboard) switchboard->DeactivateControlCanvas();
    engine::SceneObject* equipment =
        inventoryWindow ? GetChild::FindChild(*inventoryWindow, "Equipment", true) : nullptr;
    if (equipment) equipment->SetActive(false);
    if (!window->Owner().ActiveSelf()) {
        if (switchboard) switchboard->ActivateControlCanvas();
        if (equipment) equipment->SetActive(true);
    }
}

// --- Life cycle -------------------------------------------------------------------------------------------------

void PlayerContainer::OnCreate() {
    OnStashContainerItemsChanged.Add(this, &PlayerContainer::UpdateDroContainerItems);
    OnStandContainerItemsChanged.Add(this, &PlayerContainer::UpdateStandContainerItems);
    if (!networkView) networkView = Owner().GetComponent<engine::NetworkView>();
    containerOutline = Owner().GetComponent<SpriteOutline>();
    SetSlotsId();
}

void PlayerContainer::Inject(engine::Container& container) {
    Init(container.TryResolve<StashUI>(), container.TryResolve<InventorySystemController>());
}

void PlayerContainer::Init(StashUI* stashUI, InventorySystemController* isc) {
    _stashUI = stashUI;
    _inventorySystemController = isc;
    RestoreOwnSlots();
    for (ItemSlot* cell : ItemSlots())
        if (cell->ItemSlotType != ItemSlotType::personalStash) cell->ItemSlotType = ItemSlotType::dropContainer;
    ownerEntity = Owner().GetComponent<Entity>();
}

void PlayerContainer::OnEnable() {
    RestoreOwnSlots();
    if (!listening_)
        if (engine::RoomService* rooms = engine::RoomService::Find()) {
            rooms->OnPlayerLeftRoom.Add(this, &PlayerContainer::OnPlayerLeftRoom);
            rooms->OnPlayerEnteredRoom.Add(this, &PlayerContainer::OnPlayerEnteredRoom);
            rooms->OnJoinedRoom.Add(this, &PlayerContainer::AskContents);
            rooms->OnMasterClientSwitched.Add(this, &PlayerContainer::OnMasterClientSwitched);
            listening_ = true;
        }
}

void PlayerContainer::Start() {
    // The cells are filled now: whoever asked before gets them as they are.
    contentsFilled_ = true;
    const std::vector<int> waiting = std::move(askedBeforeFilled_);
    askedBeforeFilled_.clear();
    if (Online() && Controls())
        for (int player : waiting) SendContentsTo(player);
    AskContents();
}

void PlayerContainer::AskContents() {
    // A copy made on joining, or standing in the scene when this client joins, asks for what the container
    // holds now; the controller answers for this client alone. Until it does, the copy is not opened.
    // A personal stash is this player's own: nothing of it goes over the network.
    waitingForContents_ = Online() && !Controls() && !isPersonalStash;
    heldAsks_.clear();
    asking_ = false;
    if (waitingForContents_) Ask();
}

void PlayerContainer::Ask() {
    // A copy that drives the container without its cells asks every other copy: whichever has them answers.
    asking_ = true;
    askedOf_ = networkView->ControllerNumber();
    const int question = ++question_;
    networkView->Call("AskContentsRPC", CallTarget::all);
    StartTask(GiveUpUnanswered(question));
    WatchControl();
}

engine::Task<> PlayerContainer::GiveUpUnanswered(int question) {
    co_await engine::Seconds(kAnswerSeconds);
    if (question == question_ && asking_ && WaitsForContents()) GiveUpQuestion("no answer came in time");
}

void PlayerContainer::GiveUpQuestion(const char* why) {
    asking_ = false;
    // A controller that never had the cells cannot make the adds it held for them: each is refused, and its
    // asker puts the item into a new pile, as beside a full container.
    if (Online() && Controls())
        for (const HeldAsk& ask : std::exchange(heldAsks_, {}))
            if (std::find(answered_.begin(), answered_.end(), std::pair{ask.asker, ask.request}) == answered_.end())
                networkView->Call("AddAskedRPC", CallTarget::all, ask.kind, std::string(), ask.asker, ask.request,
                                  false);
    // What the copy holds is not the container's: it stays shut rather than show it, since closing would write
    // it back over everyone's. A later answer still sets the cells; a new press asks again.
    if (std::exchange(useHeld_, false))
        engine::Log::Warning("[PlayerContainer] {} is not opened: {} from player {}", Owner().Name(), why, askedOf_);
    else
        engine::Log::Warning("[PlayerContainer] {} still waits for its cells: {} from player {}", Owner().Name(), why,
                             askedOf_);
}

void PlayerContainer::AskAgainIfWaiting() {
    if (!waitingForContents_) return;
    if (WaitsForContents()) {
        // Also when this client drives the container now: its own cells were never the container's, and
        // opening them or answering with them would write them over everyone's. It asks the others' copies.
        Ask();
        return;
    }
    // This client has left the room: nothing is shared any more.
    waitingForContents_ = false;
    asking_ = false;
    heldAsks_.clear();
}

void PlayerContainer::OnControlMayHaveChanged() {
    if (Online()) controllerSeen_ = networkView->ControllerNumber();
    AskAgainIfWaiting();
    AskAddsAgain();
}

void PlayerContainer::OnMasterClientSwitched(const engine::NetPlayer&) { OnControlMayHaveChanged(); }

void PlayerContainer::WatchControl() {
    if (watching_ || !Online()) return;
    watching_ = true;
    controllerSeen_ = networkView->ControllerNumber();
    StartTask(WatchingControl());
}

engine::Task<> PlayerContainer::WatchingControl() {
    // The room tells of a player who comes or goes and of a new master, not of a view given to another
    // player: while a question or a request is out, the controller is looked at every frame.
    while (Online() && (waitingForContents_ || !pendingAdds_.empty())) {
        co_await engine::NextFrame();
        if (!Online()) break;
        const int controller = networkView->ControllerNumber();
        if (controller == controllerSeen_) continue;
        controllerSeen_ = controller;
        OnControlMayHaveChanged();
    }
    watching_ = false;
}

// A player who enters may be the view's owner coming back, who drives it again: an answer asked of the master
// meanwhile is refused, so the owner is asked.
void PlayerContainer::OnPlayerEnteredRoom(const engine::NetPlayer&) { OnControlMayHaveChanged(); }

void PlayerContainer::OnDisable() {
    OnStashContainerItemsChanged.Remove(this, &PlayerContainer::UpdateDroContainerItems);
    OnStandContainerItemsChanged.Remove(this, &PlayerContainer::UpdateStandContainerItems);
    for (ItemSlot* cell : ItemSlots()) cell->OnItemSlotChanged.Remove(this, &PlayerContainer::CheckBackpack);
}

void PlayerContainer::OnDestroy() {
    if (listening_)
        if (engine::RoomService* rooms = engine::RoomService::Find()) {
            rooms->OnPlayerLeftRoom.Remove(this, &PlayerContainer::OnPlayerLeftRoom);
            rooms->OnPlayerEnteredRoom.Remove(this, &PlayerContainer::OnPlayerEnteredRoom);
            rooms->OnJoinedRoom.Remove(this, &PlayerContainer::AskContents);
            rooms->OnMasterClientSwitched.Remove(this, &PlayerContainer::OnMasterClientSwitched);
        }
    listening_ = false;
    // A request that no controller answered, for a container removed while this client stays in the room: the
    // item is not lost with it. A container going with its scene (the room left, another scene loaded) makes
    // nothing.
    const std::vector<PendingAdd> pending = std::exchange(pendingAdds_, {});
    if (!pending.empty() && Online() && !Owner().GetScene().Unloading())
        for (const PendingAdd& add : pending) DropElsewhere(add.kind, add.json);
}

std::vector<ItemSlot*> PlayerContainer::GetContainerSlot() {
    engine::SceneObject* parent = slotContainer.Get();
    if (!parent) parent = &Owner();
    std::vector<ItemSlot*> cells = parent->GetComponentsInChildren<ItemSlot>(true);
    if (cells.size() > kMaxCells) cells.resize(kMaxCells);
    return cells;
}

void PlayerContainer::SetSlotsId() {
    std::uint8_t number = 0;
    for (ItemSlot* cell : GetContainerSlot()) cell->slotId = number++;
}

void PlayerContainer::RestoreOwnSlots() { SetItemSlots(GetContainerSlot()); }

void PlayerContainer::SubscribeSlots() {
    AddSlotsToUnsubscribe();
    // The base forwards each cell's gestures to this container once, however often a list is set; the
    // container passes them on to the inventory controller once.
    ItemContainer::SubscribeSlots();
    OnRightClickEvent.Remove(this, &PlayerContainer::OnGestureRightClick);
    OnBeginDragEvent.Remove(this, &PlayerContainer::OnGestureBeginDrag);
    OnEndDragEvent.Remove(this, &PlayerContainer::OnGestureEndDrag);
    OnDragEvent.Remove(this, &PlayerContainer::OnGestureDrag);
    OnDropEvent.Remove(this, &PlayerContainer::OnGestureDrop);
    OnRightClickEvent.Add(this, &PlayerContainer::OnGestureRightClick);
    OnBeginDragEvent.Add(this, &PlayerContainer::OnGestureBeginDrag);
    OnEndDragEvent.Add(this, &PlayerContainer::OnGestureEndDrag);
    OnDragEvent.Add(this, &PlayerContainer::OnGestureDrag);
    OnDropEvent.Add(this, &PlayerContainer::OnGestureDrop);
}

void PlayerContainer::OnGestureRightClick(BaseItemSlot* slot) {
    if (InventorySystemController* isc = Controller(); isc && slot && slot->HasItem()) isc->ShowTooltip(slot);
}
void PlayerContainer::OnGestureBeginDrag(BaseItemSlot* slot) {
    if (InventorySystemController* isc = Controller(); isc && slot && slot->HasItem()) isc->BeginDrag(slot);
}
void PlayerContainer::OnGestureEndDrag(BaseItemSlot* slot) {
    if (InventorySystemController* isc = Controller()) isc->EndDrag(slot);
}
void PlayerContainer::OnGestureDrag(BaseItemSlot* slot) {
    if (InventorySystemController* isc = Controller()) isc->Drag(slot);
}
void PlayerContainer::OnGestureDrop(BaseItemSlot* slot) {
    if (IsHiddenStash) return;
    if (InventorySystemController* isc = Controller()) isc->Drop(slot);
}

void PlayerContainer::AddSlotsToUnsubscribe() {
    for (ItemSlot* cell : ItemSlots())
        if (std::none_of(SlotsToUnsubscribe.begin(), SlotsToUnsubscribe.end(),
                         [cell](const engine::Ref<ItemSlot>& held) { return held.Get() == cell; }))
            SlotsToUnsubscribe.emplace_back(cell);
}

void PlayerContainer::UnsubscribeITemSlots() {
    for (const auto& held : SlotsToUnsubscribe)
        if (ItemSlot* cell = held.Get()) cell->ClearDelegates();
}

bool PlayerContainer::AddItem(std::shared_ptr<Item> item) { return ItemContainer::AddItem(std::move(item)); }

bool PlayerContainer::CheckIsEmpty() {
    const std::vector<ItemSlot*> cells = ItemSlots();
    return std::none_of(cells.begin(), cells.end(), [](const ItemSlot* cell) { return cell->HasItem(); });
}

void PlayerContainer::SetOwner(engine::SceneObject* owner) { ownerObject = owner; }

engine::SceneObject* PlayerContainer::OwnerObject() const { return ownerObject.Get(); }

void PlayerContainer::DeleteAllItemsFromContainer(const engine::CallInfo& info) {
    if (!MayWrite(info, "DeleteAllItemsFromContainer")) return;
    for (ItemSlot* cell : ItemSlots()) Empty(*cell);
}

// --- Take-all and put-all ---------------------------------------------------------------------------------------

void PlayerContainer::GetAllItems() {
    UIGlobalController* switchboard = UIGlobalController::Instance();
    auto closeWhenEmpty = [&] {
        if (CheckIsEmpty() && switchboard) switchboard->TriggerCloseInventoryButton();
    };
    for (ItemSlot* cell : ItemSlots()) {
        const std::shared_ptr<Item> item = cell->GetItem();
        if (item && item->maximumStacks >= 2) {
            if (item->IsBroken) continue;
            if (ItemSlot* stack = FindStackableSlot(*cell)) {
                stack->SetAmount(stack->Amount() + cell->Amount());
                Empty(*cell);
                continue;
            }
        } else if (item && item->IsBroken) {
            continue;
        }
        ItemSlot* free = GetFreeInventorySlot();
        if (!free) {
            // No room: the rest stays, nothing is sent.
            closeWhenEmpty();
            return;
        }
        if (!item) continue;
        Put(*free, item, cell->Amount());
        Empty(*cell);
    }
    if (Online() && !isPersonalStash) {
        networkView->Call("DeleteAllItemsFromContainer", CallTarget::all);
        for (ItemSlot* cell : GetContainerSlot()) Empty(*cell);
    } else if (Online()) {
        for (ItemSlot* cell : GetContainerSlot()) Empty(*cell);
    }
    closeWhenEmpty();
}

void PlayerContainer::PutAllItems() {
    if (IsHiddenStash) return;
    CharacterInventory* inventory = LocalInventory();
    if (!inventory) return;
    for (ItemSlot* cell : inventory->GetInventoryAndUsableSlots(true)) {
        if (!cell->HasItem()) continue;
        ItemSlot* free = GetFreeSlotFor(*cell->GetItem());
        if (!free) continue;
        Put(*free, cell->GetItem(), cell->Amount());
        Empty(*cell);
    }
}

engine::Routine PlayerContainer::RemoveEmptyContainer() {
    if (!CheckIsEmpty() || !IsDespawnable) co_return;
    co_await engine::Seconds(10);
    if (engine::SceneObject* owner = ownerObject.Get()) owner->Destroy();
    if (returnToPull)
        returnToPull(*this);
    else
        Owner().Destroy();
    if (StashUI* window = Window(); window && window->DropContainer() == this) window->CloseContainer();
}

// --- The dropped-backpack look ----------------------------------------------------------------------------------

void PlayerContainer::CheckBackpack(BaseItemSlot*) {
    const ItemSlot* backpack = nullptr;
    for (const ItemSlot* cell : ItemSlots())
        if (cell->HasItem() && cell->GetItem()->Type == ItemType::Backpack) {
            backpack = cell;
            break;
        }
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (backpack) {
        Owner().SetRotation(-90);
        Owner().SetLocalScale({kLyingScale, kLyingScale});
        if (renderer) renderer->SetSprite(LyingLook(backpack->GetItem()->Icon(), defaultContainerSprite.get()));
    } else {
        Owner().SetRotation(0);
        Owner().SetLocalScale({kStandingScale, kStandingScale});
        if (renderer) renderer->SetSprite(defaultContainerSprite);
    }
}

void PlayerContainer::SubscribeCheckBackpack() {
    for (ItemSlot* cell : ItemSlots()) {
        cell->OnItemSlotChanged.Remove(this, &PlayerContainer::CheckBackpack);
        cell->OnItemSlotChanged.Add(this, &PlayerContainer::CheckBackpack);
    }
}

void PlayerContainer::SendOnStandContainerItemsChanged() { OnStandContainerItemsChanged.Raise(); }

// --- Write-backs ------------------------------------------------------------------------------------------------

void PlayerContainer::UpdateDroContainerItems() {
    UnsubscribeITemSlots();
    StashUI* window = Window();
    // The own cells are the slot list again, whatever the window showed.
    RestoreOwnSlots();
    const std::vector<ItemSlot*> own = ItemSlots();
    if (window)
        for (std::size_t i = 0; i < own.size() && i < window->CurrentItemSlots.size(); ++i) {
            ItemSlot* from = window->CurrentItemSlots[i].Get();
            if (from && from != own[i]) Put(*own[i], from->GetItem(), from->Amount());
        }
    // A body's outfit follows what is left in it; a creature's drawing loses a looted helmet.
    if (auto* body = dynamic_cast<NPCEquipment*>(this)) body->UpdateNpcItems();
    if (dynamic_cast<BeastEquipment*>(this)) NPCMissedPart::ChangeSkinOf(Owner());
    if (auto* common = Owner().GetComponent<CommonStash>()) common->SaveItems();
    if (IsDropContainer && CheckIsEmpty()) Owner().Destroy();
}

void PlayerContainer::UpdateStandContainerItems() {
    UnsubscribeITemSlots();
    RestoreOwnSlots();
    if (auto* stand = dynamic_cast<CollectionStand*>(this)) stand->SaveItems();
    if (IsDropContainer && CheckIsEmpty()) Owner().Destroy();
}

void PlayerContainer::UpdatePersonalStashContainerItems() {
    UpdateDroContainerItems();
    if (auto* personal = Owner().GetComponent<PersonalStash>()) personal->SaveItems();
}

// --- Online: senders --------------------------------------------------------------------------------------------

bool PlayerContainer::Online() const {
    engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom() && networkView;
}

void PlayerContainer::ReleaseIfOpenedHere() {
    if (!Online() || openedBy_ == 0 || openedBy_ != LocalNumber()) return;
    // The interaction target may change while the window shows the container (another body lies as near): the
    // mark stays until the window's close lets it go, or another player could take the same items.
    if (StashUI* window = Window(); window && window->DropContainer() == this && window->IsShowing()) return;
    SendOpened(false);
}

bool PlayerContainer::Controls() const {
    engine::NetworkView* view = networkView.Get();
    return !Online() || (view && view->IsMine());
}

StashUI* PlayerContainer::Window() const {
    if (StashUI* window = _stashUI.Get()) return window;
    if (StashUI* window = StashUI::Instance()) return window;
    return Owner().GetScene().FindComponent<StashUI>(true);
}

InventorySystemController* PlayerContainer::Controller() const {
    if (InventorySystemController* isc = _inventorySystemController.Get()) return isc;
    Character* character = PlayerFactory::LocalCharacter();
    return character ? character->InventorySystemController.Get() : nullptr;
}

namespace {

// Every client remembers the requests answered in the room, by asker and number, and makes none twice: numbers
// come from one count for the whole program, begun at random, so that a copy made anew (the scene loaded again
// after a pause, the game started again) never repeats one that was answered for an earlier copy.
int NextRequestNumber() {
    static int next = static_cast<int>(std::random_device{}() % (1u << 30)) + 1;
    if (next == std::numeric_limits<int>::max()) next = 1;
    return next++;
}

}  // namespace

void PlayerContainer::SendAdd(int kind, const std::string& json) {
    if (!Online()) {
        if (auto item = Rebuild(kind, json, AddCallOf(kind))) AddByRule(std::move(item));
        return;
    }
    if (Controls() && !waitingForContents_) {
        networkView->Call(AddCallOf(kind), CallTarget::all, json);
        return;
    }
    // The request is kept until the controller's answer comes: the controller may change before it has it,
    // and then neither the one who gave the container away nor its heir makes the add. A controller still
    // without the cells holds its own request as it holds the others'.
    const int request = NextRequestNumber();
    pendingAdds_.push_back({request, kind, json, networkView->ControllerNumber()});
    WatchControl();
    if (Controls())
        ServeAsk(LocalNumber(), request, kind, json);
    else
        networkView->Call("AskAddRPC", CallTarget::all, kind, json, request);
}

void PlayerContainer::AddItemRPC(const std::shared_ptr<Item>& item) {
    if (!item) return;
    // A weapon or a detector given here travels by its own record, so that nothing of it is lost.
    if (KindOf(*item) == kWeapon) return AddWeapon(std::static_pointer_cast<Weapon>(item));
    if (KindOf(*item) == kDetector) return AddDetector(std::static_pointer_cast<Detector>(item));
    SendAdd(kItem, RecordToJson(ItemDataGetter::GetItemData(*item)));
}

void PlayerContainer::AddWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (weapon) SendAdd(kWeapon, RecordToJson(ItemDataGetter::GetWeaponsData(*weapon)));
}

void PlayerContainer::AddDetector(const std::shared_ptr<Detector>& detector) {
    if (detector) SendAdd(kDetector, RecordToJson(ItemDataGetter::GetItemData(*detector)));
}

void PlayerContainer::UpdateItemRPC(const Item& item, int slotId, int amount) {
    if (!networkView) return;
    networkView->Call("UpdateItemRPCByJSON", CallTarget::all,
                      RecordToJson(ItemDataGetter::GetItemData(const_cast<Item&>(item))), slotId, amount);
}

void PlayerContainer::UpdateWeaponRPC(const Weapon& weapon, int slotID) {
    if (!networkView) return;
    networkView->Call("UpdateWeaponRPCByJSON", CallTarget::all, RecordToJson(ItemDataGetter::GetWeaponsData(weapon)),
                      slotID);
}

void PlayerContainer::UpdateDetectorRPC(const Detector& detector, int slotID) {
    if (!networkView) return;
    networkView->Call("UpdateDetectorRPCByJSON", CallTarget::all,
                      RecordToJson(ItemDataGetter::GetItemData(const_cast<Detector&>(detector))), slotID);
}

void PlayerContainer::CloseWindowOnThis() {
    StashUI* window = Window();
    if (!window || window->DropContainer() != this || !window->IsShowing()) return;
    // The close button closes the whole inventory as a player would; without one the window is closed here.
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
    if (!window->IsShowing()) return;
    window->CloseContainer();
    window->Owner().SetActive(false);
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->ActivateControlCanvas();
}

void PlayerContainer::SendOpened(bool isOpen) {
    if (networkView) networkView->Call("SyncOpenedByPlayer", CallTarget::all, isOpen);
}

// --- Online: checks ---------------------------------------------------------------------------------------------

bool PlayerContainer::SenderIsController(const engine::CallInfo& info, const char* call) const {
    // A peer's call is judged by what the server marked its sender as when it was sent, not by who drives the
    // view now: a call of a controller that has left since still counts, and one of another player never.
    if (FromHere(info) ? Controls() : engine::SentByController(info)) return true;
    engine::Log::Warning("[PlayerContainer] {} from player {}, who does not hold {}: ignored", call, info.sender,
                         Owner().Name());
    return false;
}

bool PlayerContainer::MayWrite(const engine::CallInfo& info, const char* call) const {
    if (info.sender == 0) return true;  // offline
    if (info.sender == openedBy_ || (openedBy_ == 0 && info.sender == lastOpenedBy_)) return true;
    engine::Log::Warning("[PlayerContainer] {} from player {}, who does not have {} open: ignored", call, info.sender,
                         Owner().Name());
    return false;
}

bool PlayerContainer::ValidCell(int slotId, const char* call) {
    if (slotId >= 0 && static_cast<std::size_t>(slotId) < GetContainerSlot().size()) return true;
    engine::Log::Warning("[PlayerContainer] {} for cell {}, which {} does not have: ignored", call, slotId,
                         Owner().Name());
    return false;
}

std::shared_ptr<Item> PlayerContainer::Rebuild(int kind, const std::string& json, const char* call) const {
    if (json.size() > kMaxRecordBytes) {
        engine::Log::Warning("[PlayerContainer] {} with a record of {} bytes: ignored", call, json.size());
        return nullptr;
    }
    std::shared_ptr<Item> item;
    switch (kind) {
        case kWeapon:
            item = GetItemFromJson::GetWeaponByJson(json);
            break;
        case kDetector:
            item = ItemDataGetter::GetDetectorFromJSON(json);
            break;
        case kItem:
            item = ItemDataGetter::GetItemFromJson(json);
            break;
        default:
            break;
    }
    // A weapon travels as a weapon record, a detector as a detector's: a record of another kind is refused.
    if (item && KindOf(*item) != kind) {
        engine::Log::Warning("[PlayerContainer] {} names {}, an item of another kind: ignored", call, item->ID());
        return nullptr;
    }
    if (!item) engine::Log::Warning("[PlayerContainer] {} with a record that gives no item: ignored", call);
    return item;
}

// --- Online: handlers -------------------------------------------------------------------------------------------

void PlayerContainer::SyncOpenedByPlayer(bool isOpen, const engine::CallInfo& info) {
    if (isOpen) {
        if (openedBy_ != 0 && openedBy_ != info.sender) return;  // the first to open it keeps it
        openedBy_ = info.sender;
        isOpenedByPlayerNow = true;
        OnOpenedBy(openedBy_);
        return;
    }
    if (openedBy_ != 0 && openedBy_ != info.sender) {
        engine::Log::Warning("[PlayerContainer] SyncOpenedByPlayer from player {}, who does not have {} open: ignored",
                             info.sender, Owner().Name());
        return;
    }
    if (openedBy_ != 0) lastOpenedBy_ = openedBy_;
    openedBy_ = 0;
    isOpenedByPlayerNow = false;
}

void PlayerContainer::AddItemRPC(const std::string& itemId, const engine::CallInfo& info) {
    (void)info;
    if (!Controls()) return;
    if (itemId.size() > 256 || !ItemDatabase::GetItemReference(itemId)) {
        engine::Log::Warning("[PlayerContainer] AddItemRPC for {}, which names no item: ignored", itemId.substr(0, 64));
        return;
    }
    if (Online())
        networkView->Call("AddItemRPC2", CallTarget::all, itemId);
    else
        AddItemRPC2(itemId, engine::CallInfo{});
}

void PlayerContainer::AddItemRPC2(const std::string& itemId, const engine::CallInfo& info) {
    if (!SenderIsController(info, "AddItemRPC2")) return;
    auto item = itemId.size() > 256 ? nullptr : ItemDatabase::GetItemCopy(itemId);
    if (!item) {
        engine::Log::Warning("[PlayerContainer] AddItemRPC2 for {}, which names no item: ignored",
                             itemId.substr(0, 64));
        return;
    }
    AddByRule(std::move(item));
}

void PlayerContainer::AddItemRPCByJSON(const std::string& json, const engine::CallInfo& info) {
    if (!SenderIsController(info, "AddItemRPCByJSON")) return;
    if (auto item = Rebuild(kItem, json, "AddItemRPCByJSON")) AddByRule(std::move(item));
}

void PlayerContainer::AddWeaponRPCByJSON(const std::string& jsonData, const engine::CallInfo& info) {
    if (!SenderIsController(info, "AddWeaponRPCByJSON")) return;
    if (auto item = Rebuild(kWeapon, jsonData, "AddWeaponRPCByJSON")) AddByRule(std::move(item));
}

void PlayerContainer::AddDetectorRPCByJSON(const std::string& json, const engine::CallInfo& info) {
    if (!SenderIsController(info, "AddDetectorRPCByJSON")) return;
    if (auto item = Rebuild(kDetector, json, "AddDetectorRPCByJSON")) AddByRule(std::move(item));
}

void PlayerContainer::AskAddRPC(int kind, const std::string& json, int request, const engine::CallInfo& info) {
    if (!Controls() || !Online() || FromHere(info)) return;
    if (request < 1) {
        engine::Log::Warning("[PlayerContainer] AskAddRPC from player {} numbered {}: ignored", info.sender, request);
        return;
    }
    // Checked here too, so that a request that gives no item is not passed on to everyone.
    if (!Rebuild(kind, json, "AskAddRPC")) return;
    ServeAsk(info.sender, request, kind, json);
}

void PlayerContainer::ServeAsk(int asker, int request, int kind, const std::string& json) {
    // The asker sends a request again whenever the controller changes before it has heard the answer: the
    // one that reached an earlier controller, and was answered, is not made twice.
    const std::pair<int, int> key{asker, request};
    if (std::find(answered_.begin(), answered_.end(), key) != answered_.end()) return;
    if (waitingForContents_) {
        // This client drives the container without its cells yet: the add waits for them, or it would be made
        // in cells that are about to be replaced.
        const bool held = std::any_of(heldAsks_.begin(), heldAsks_.end(),
                                      [&](const HeldAsk& ask) { return ask.asker == asker && ask.request == request; });
        if (!held) heldAsks_.push_back({asker, request, kind, json});
        // A driver that gave up its question asks again, so that this request too is answered or refused.
        if (Controls() && !asking_) Ask();
        return;
    }
    const std::shared_ptr<Item> item = Rebuild(kind, json, "AskAddRPC");
    if (!item) return;
    const bool fits = AddTarget(*item) != nullptr;
    networkView->Call("AddAskedRPC", CallTarget::all, kind, fits ? json : std::string(), asker, request, fits);
}

void PlayerContainer::ServeHeldAsks() {
    if (!Online() || !Controls()) {
        heldAsks_.clear();
        return;
    }
    for (const HeldAsk& ask : std::exchange(heldAsks_, {})) ServeAsk(ask.asker, ask.request, ask.kind, ask.json);
}

void PlayerContainer::AddAskedRPC(int kind, const std::string& json, int asker, int request, bool added,
                                  const engine::CallInfo& info) {
    if (!SenderIsController(info, "AddAskedRPC")) return;
    const std::pair<int, int> key{asker, request};
    if (std::find(answered_.begin(), answered_.end(), key) != answered_.end()) {
        engine::Log::Warning("[PlayerContainer] AddAskedRPC for request {} of player {}, answered before: ignored",
                             request, asker);
        return;
    }
    std::shared_ptr<Item> item;
    if (added && !(item = Rebuild(kind, json, "AddAskedRPC"))) return;
    answered_.push_back(key);
    if (answered_.size() > kMostAnswered) answered_.erase(answered_.begin());
    if (item) AddByRule(std::move(item));
    if (asker != LocalNumber()) return;
    const auto mine = std::find_if(pendingAdds_.begin(), pendingAdds_.end(),
                                   [&](const PendingAdd& add) { return add.request == request; });
    if (mine == pendingAdds_.end()) return;
    const PendingAdd answered = *mine;
    pendingAdds_.erase(mine);
    // No room for it in the container as its controller holds it: it goes where a drop beside a full
    // container goes.
    if (!added) DropElsewhere(answered.kind, answered.json);
}

void PlayerContainer::AskAddsAgain() {
    if (pendingAdds_.empty() || !Online()) return;
    if (Controls()) {
        // This client drives the container now: no earlier controller answered what it still keeps, or it
        // would have heard the answer before the change. It answers them itself.
        const int local = LocalNumber();
        for (const PendingAdd& add : std::vector<PendingAdd>(pendingAdds_))
            ServeAsk(local, add.request, add.kind, add.json);
        return;
    }
    const int controller = networkView->ControllerNumber();
    for (PendingAdd& add : pendingAdds_) {
        if (add.askedOf == controller) continue;
        add.askedOf = controller;
        networkView->Call("AskAddRPC", CallTarget::all, add.kind, add.json, add.request);
    }
}

void PlayerContainer::DropElsewhere(int kind, const std::string& json) {
    const std::shared_ptr<Item> item = Rebuild(kind, json, "a kept add");
    DropManager* drops = DropManager::Instance();
    if (!item || !drops) {
        engine::Log::Error("[PlayerContainer] {}: an add that {} could not take is lost", item ? item->ID() : "an item",
                           Owner().Name());
        return;
    }
    Character* character = PlayerFactory::LocalCharacter();
    const glm::vec2 feet = character ? character->Owner().Position() : Owner().Position();
    PlayerContainer* pile = drops->CreateNewPlayerDropContainer(feet);
    if (!pile) {
        engine::Log::Error("[PlayerContainer] {}: no new pile for an add that {} could not take", item->ID(),
                           Owner().Name());
        return;
    }
    pile->AddItemRPC(item);
}

ItemSlot* PlayerContainer::AddTarget(const Item& item) {
    const std::vector<ItemSlot*> cells = ItemSlots();
    for (ItemSlot* cell : cells)
        if (!dynamic_cast<UsableItemSlot*>(cell) && cell->CanAddStack(item, 1)) return cell;
    for (ItemSlot* cell : cells)
        if (!dynamic_cast<UsableItemSlot*>(cell) && !cell->HasItem()) return cell;
    return nullptr;
}

void PlayerContainer::AddByRule(std::shared_ptr<Item> item) {
    ItemSlot* target = AddTarget(*item);
    if (!target) {
        engine::Log::Warning("[PlayerContainer] {} has no room for {}", Owner().Name(), item->ID());
        return;
    }
    const int before = target->Amount();
    target->SetItem(std::move(item));
    target->SetAmount(before + 1);
    OnContainerItemsChanged.Raise();
}

void PlayerContainer::WriteCell(int slotId, std::shared_ptr<Item> item, int amount) {
    RestoreOwnSlots();
    ItemSlot* cell = GetContainerSlot().at(static_cast<std::size_t>(slotId));
    if (item)
        Put(*cell, std::move(item), amount);
    else
        Empty(*cell);
    RemoveIfEmptied();
}

void PlayerContainer::RemoveIfEmptied() {
    // A controller without the container's cells does not know that it is empty.
    if (waitingForContents_ || !CheckIsEmpty() || !Online() || !Controls() || removing_) return;
    const bool removable = IsDropContainer || dynamic_cast<EnemyDeadContainer*>(this) ||
                           dynamic_cast<DeadEnemyContainer*>(this) || dynamic_cast<DropContainer*>(this);
    if (!removable) return;
    removing_ = true;
    if (engine::RoomService* rooms = engine::RoomService::Find()) rooms->Destroy(*networkView);
}

void PlayerContainer::UpdateItemRPCByJSON(const std::string& json, int slotId, int slotAmount,
                                          const engine::CallInfo& info) {
    if (!MayWrite(info, "UpdateItemRPCByJSON") || !ValidCell(slotId, "UpdateItemRPCByJSON")) return;
    if (FromHere(info)) {
        // The sender's own cell already holds that very item.
        WriteCell(slotId, GetContainerSlot()[static_cast<std::size_t>(slotId)]->GetItem(),
                  GetContainerSlot()[static_cast<std::size_t>(slotId)]->Amount());
        return;
    }
    auto item = Rebuild(kItem, json, "UpdateItemRPCByJSON");
    if (!item) return;
    if (slotAmount < 1 || slotAmount > item->maximumStacks) {
        engine::Log::Warning("[PlayerContainer] UpdateItemRPCByJSON with {} units of {}: ignored", slotAmount,
                             item->ID());
        return;
    }
    WriteCell(slotId, std::move(item), slotAmount);
}

void PlayerContainer::UpdateWeaponRPCByJSON(const std::string& jsonData, int slotId, const engine::CallInfo& info) {
    if (!MayWrite(info, "UpdateWeaponRPCByJSON") || !ValidCell(slotId, "UpdateWeaponRPCByJSON")) return;
    ItemSlot* own = GetContainerSlot()[static_cast<std::size_t>(slotId)];
    if (FromHere(info)) return WriteCell(slotId, own->GetItem(), own->Amount());
    if (auto item = Rebuild(kWeapon, jsonData, "UpdateWeaponRPCByJSON")) WriteCell(slotId, std::move(item), 1);
}

void PlayerContainer::UpdateDetectorRPCByJSON(const std::string& json, int slotId, const engine::CallInfo& info) {
    if (!MayWrite(info, "UpdateDetectorRPCByJSON") || !ValidCell(slotId, "UpdateDetectorRPCByJSON")) return;
    ItemSlot* own = GetContainerSlot()[static_cast<std::size_t>(slotId)];
    if (FromHere(info)) return WriteCell(slotId, own->GetItem(), own->Amount());
    if (auto item = Rebuild(kDetector, json, "UpdateDetectorRPCByJSON")) WriteCell(slotId, std::move(item), 1);
}

void PlayerContainer::UpdateEmptyItemRPC(int slotId, const engine::CallInfo& info) {
    if (!MayWrite(info, "UpdateEmptyItemRPC") || !ValidCell(slotId, "UpdateEmptyItemRPC")) return;
    WriteCell(slotId, nullptr, 0);
}

void PlayerContainer::AskContentsRPC(const engine::CallInfo& info) {
    if (!Online() || FromHere(info) || isPersonalStash) return;
    if (!Controls()) {
        // A controller who came to drive the container before it had the cells asks every copy; one that has
        // them answers it.
        if (!waitingForContents_ && contentsFilled_ && info.sender == networkView->ControllerNumber())
            SendContentsTo(info.sender);
        return;
    }
    // A controller without the cells has nothing true to answer with: the asker asks again later.
    if (waitingForContents_) return;
    // A copy is made, and asks, as soon as the creation reaches it, which may be before this client's start
    // step has put the loot into the cells: the answer waits for it, or the copy would be emptied.
    if (!contentsFilled_) {
        if (std::find(askedBeforeFilled_.begin(), askedBeforeFilled_.end(), info.sender) == askedBeforeFilled_.end())
            askedBeforeFilled_.push_back(info.sender);
        return;
    }
    SendContentsTo(info.sender);
}

void PlayerContainer::SendContentsTo(int player) {
    std::vector<int> kinds;
    std::vector<std::string> records;
    std::vector<int> amounts;
    for (ItemSlot* cell : GetContainerSlot()) {
        if (!cell->HasItem()) {
            kinds.push_back(kEmpty);
            records.emplace_back();
            amounts.push_back(0);
            continue;
        }
        kinds.push_back(KindOf(*cell->GetItem()));
        records.push_back(RecordOf(*cell->GetItem()));
        amounts.push_back(cell->Amount());
    }
    // Only the one who asked needs them; it still checks that they are meant for it.
    networkView->CallTo(player, "ContentsRPC", player, openedBy_, kinds, records, amounts, RemovalSecondsLeft());
}

void PlayerContainer::ContentsRPC(int forPlayer, int openedBy, const std::vector<int>& kinds,
                                  const std::vector<std::string>& records, const std::vector<int>& amounts,
                                  double removalLeft, const engine::CallInfo& info) {
    if (forPlayer != LocalNumber() || FromHere(info)) return;
    // A controller without the cells asked every copy, and takes the first answer that fits; an answer that
    // does not fit is only ignored, for another may come.
    const bool heir = waitingForContents_ && Online() && Controls();
    // An answer of the one asked that cannot be used ends the question; anyone else's is only ignored.
    const bool fromAsked = waitingForContents_ && asking_ && info.sender == askedOf_ && !heir;
    if (!heir && !SenderIsController(info, "ContentsRPC")) {
        // The one asked no longer drove the container when it answered: whoever does now is asked.
        if (!fromAsked) return;
        if (WaitsForContents() && networkView->ControllerNumber() != askedOf_)
            Ask();
        else
            GiveUpQuestion("a refused answer");
        return;
    }
    if (!waitingForContents_) {
        // The answer to a question asked again, or twice on joining: the first one set the cells, and every
        // change since has come as a call of its own.
        engine::Log::Debug("[PlayerContainer] a further ContentsRPC for {}: ignored", Owner().Name());
        return;
    }
    const std::vector<ItemSlot*> own = GetContainerSlot();
    if (kinds.size() != own.size() || records.size() != own.size() || amounts.size() != own.size()) {
        engine::Log::Warning("[PlayerContainer] ContentsRPC with {} cells for the {} of {}: ignored", kinds.size(),
                             own.size(), Owner().Name());
        if (fromAsked) GiveUpQuestion("an answer that does not fit");
        return;
    }
    // Every record is checked before any cell changes.
    std::vector<std::shared_ptr<Item>> items(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (kinds[i] == kEmpty) continue;
        items[i] = Rebuild(kinds[i], records[i], "ContentsRPC");
        if (!items[i] || amounts[i] < 1 || amounts[i] > items[i]->maximumStacks) {
            engine::Log::Warning("[PlayerContainer] ContentsRPC with an unfit cell {}: ignored", i);
            if (fromAsked) GiveUpQuestion("an answer that does not fit");
            return;
        }
    }
    // The controller answered before it heard what this client sent after asking. An opening made here since
    // then stands: the controller learns of it next, and this client's takes must not be refused meanwhile.
    // While the window shows the container, its cells stay the slot list; they are laid out anew only when
    // the answer differs from what the window was filled with.
    StashUI* window = Window();
    const bool shownHere = window && window->IsShowing() && window->DropContainer() == this;
    if (!shownHere) RestoreOwnSlots();
    if (!shownHere || !Holds(own, kinds, records, amounts)) {
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (items[i])
                Put(*own[i], std::move(items[i]), amounts[i]);
            else
                Empty(*own[i]);
        }
        if (shownHere) window->UpdateContainer(this);
    }
    // A removal that began before this copy was made: "SyncOpenedByPlayer" is kept for nobody. A controller
    // without the cells takes the cells from whichever copy answers, but a removal only from a controller: a
    // removal told by anyone would let any peer destroy a body for the whole room. It takes the holder from the
    // answer only when it knows of none itself (the open mark may have been sent before its copy was made).
    if (!heir && removalLeft >= 0) ContinueRemoval(removalLeft);
    const int local = LocalNumber();
    if ((!heir || openedBy_ == 0) && (openedBy != 0 || local == 0 || openedBy_ != local)) {
        engine::RoomService* rooms = engine::RoomService::Find();
        const engine::NetPlayer* holder = rooms && openedBy > 0 ? rooms->FindPlayer(openedBy) : nullptr;
        const bool present = holder && !holder->inactive;
        openedBy_ = present ? openedBy : 0;
        isOpenedByPlayerNow = openedBy_ != 0;
        if (openedBy_ != 0) OnOpenedBy(openedBy_);
    }
    // The copy holds the container's cells now: a press made meanwhile opens it, unless someone holds it.
    waitingForContents_ = false;
    asking_ = false;
    ServeHeldAsks();
    ServeHeldUse();
}

void PlayerContainer::OnPlayerLeftRoom(const engine::NetPlayer& player) {
    // The controller asked may be the one who leaves.
    OnControlMayHaveChanged();
    // A holder who leaves takes the mark with them.
    if (openedBy_ == 0 || player.number != openedBy_) return;
    lastOpenedBy_ = 0;
    openedBy_ = 0;
    isOpenedByPlayerNow = false;
}

// --- Schema -----------------------------------------------------------------------------------------------------

void PlayerContainer::Describe(engine::Schema<PlayerContainer>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("NotInterractable", &PlayerContainer::notInterractable);
    schema.Optional("defaultContainerSprite", &PlayerContainer::defaultContainerSprite);
    schema.Optional("isPersonalStash", &PlayerContainer::isPersonalStash);
    schema.Optional("IsNPCContainer", &PlayerContainer::IsNPCContainer);
    schema.Optional("IsDropContainer", &PlayerContainer::IsDropContainer);
    schema.Optional("interactIcon", &PlayerContainer::interactIcon);
    schema.Optional("slotContainer", &PlayerContainer::slotContainer);
    schema.Optional("IsHiddenStash", &PlayerContainer::IsHiddenStash);
    schema.Optional("networkView", &PlayerContainer::networkView);
    schema.Optional("interactionType", &PlayerContainer::interactionType);
    schema.Action("GetAllItems", &PlayerContainer::GetAllItems);
    schema.Action("PutAllItems", &PlayerContainer::PutAllItems);
    schema.Remote("SyncOpenedByPlayer", &PlayerContainer::SyncOpenedByPlayer);
    schema.Remote("AddItemRPC", static_cast<void (PlayerContainer::*)(const std::string&, const engine::CallInfo&)>(
                                    &PlayerContainer::AddItemRPC));
    schema.Remote("AddItemRPC2", &PlayerContainer::AddItemRPC2);
    schema.Remote("AddItemRPCByJSON", &PlayerContainer::AddItemRPCByJSON);
    schema.Remote("AddWeaponRPCByJSON", &PlayerContainer::AddWeaponRPCByJSON);
    schema.Remote("AddDetectorRPCByJSON", &PlayerContainer::AddDetectorRPCByJSON);
    schema.Remote("AskAddRPC", &PlayerContainer::AskAddRPC);
    schema.Remote("AddAskedRPC", &PlayerContainer::AddAskedRPC);
    schema.Remote("UpdateItemRPCByJSON", &PlayerContainer::UpdateItemRPCByJSON);
    schema.Remote("UpdateWeaponRPCByJSON", &PlayerContainer::UpdateWeaponRPCByJSON);
    schema.Remote("UpdateDetectorRPCByJSON", &PlayerContainer::UpdateDetectorRPCByJSON);
    schema.Remote("UpdateEmptyItemRPC", &PlayerContainer::UpdateEmptyItemRPC);
    schema.Remote("DeleteAllItemsFromContainer", &PlayerContainer::DeleteAllItemsFromContainer);
    schema.Remote("AskContentsRPC", &PlayerContainer::AskContentsRPC);
    schema.Remote("ContentsRPC", &PlayerContainer::ContentsRPC);
}

}  // namespace greyfen
