/*
 * Takes the local player's character through death and back, and shows both to the other clients.
 * A fall of health to 0 leads through HandleDeath to Die, which marks the death, clears the screen
 * and opens the respawn panel. Revive, ReviveNoSaveZone and ReviveRPCByAnotherPlayer are the ways
 * back; all begin with TakeRevive, which lets one of them through per death. They end at the save
 * zone, in the first location or on the spot. The state they share is awaitsRevive_ here and
 * IsDead in PlayerStats, while SyncDeath carries the visible marks to the other copies.
 */
#include "player/death/player_death.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_item_menu.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/wearable_item.h"
#include "model/stats/requirement.h"
#include "online/exits/exit_button.h"
#include "player/aim/human_aim.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/weapon_shoot.h"
#include "player/death/player_death_counter.h"
#include "player/death/respawn_handle_ui.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/labels/online_entity_info_label.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"

#include <string>

namespace greyfen {

namespace {

// Returned as a shared pointer, so a caller's location stays valid even when the manager moves on
// to another one.
std::shared_ptr<const Location> CurrentLocation() {
    CurrentLocationManager* manager = CurrentLocationManager::Instance();
    return manager ? manager->CurrentLocation : nullptr;
}

}  // namespace

void PlayerDeath::Describe(engine::Schema<PlayerDeath>& schema) {
    schema.Optional("character", &PlayerDeath::character);
    schema.Optional("animator", &PlayerDeath::animator);
    schema.Optional("counter", &PlayerDeath::counter);
    schema.Optional("entityLabel", &PlayerDeath::entityLabel);
    schema.Remote("SyncDeath", &PlayerDeath::SyncDeathFromOwner);
    schema.Remote("ReviveRPCByAnotherPlayer", &PlayerDeath::ReviveFromPeer);
}

void PlayerDeath::Inject(engine::Container& container) {
    auto* isc = container.TryResolve<InventorySystemController>();
    // Only the local player's own character is made with the player's links; the others keep none.
    if (!isc) return;
    Init(container.TryResolve<DropManager>(), isc, container.TryResolve<SceneTransaction>());
}

// Besides storing the links it sets injected_, without which a revive by another player is
// ignored.
void PlayerDeath::Init(DropManager* manager, InventorySystemController* isc, SceneTransaction* transaction) {
    dropManager = manager;
    inventorySystemController = isc;
    sceneTransaction = transaction;
    injected_ = true;
}

// The health comes from PlayerStats::Instance(), not from this object's character, so copies of
// other players may hear the same health. Die therefore tests IsOwnersCopy before it marks a
// death.
void PlayerDeath::Start() {
    pv = Owner().GetComponentInParent<engine::NetworkView>();
    if (!character) character = Owner().GetComponentInParent<Character>();
    if (!animator && character) animator = character->animator;
    if (PlayerStats* stats = PlayerStats::Instance()) {
        if (StatsSystem::Requirement* health = stats->Health()) {
            health_ = health;
            health->OnCurrentValueChanged.Add(this, &PlayerDeath::HandleDeath);
        }
    }
}

void PlayerDeath::OnDestroy() {
    if (StatsSystem::Requirement* health = health_.Get())
        health->OnCurrentValueChanged.Remove(this, &PlayerDeath::HandleDeath);
}

engine::NetworkView* PlayerDeath::View() const { return pv.Get(); }

// Offline the character is always one's own. In a room without a view the answer is false, and Die
// stops before it marks the death.
bool PlayerDeath::IsOwnersCopy() const {
    if (!InRoom()) return true;
    const engine::NetworkView* view = View();
    return view && view->IsMine();
}

// A worn backpack of any other rarity is not put on the pile by DropBackpackContainer, even when
// the bag has no room for it.
bool PlayerDeath::DropsAtDeath(RarityConfig::RarityType rarity) {
    using enum RarityConfig::RarityType;
    return rarity == Common || rarity == Rare || rarity == Legend;
}

// Runs on each change of health. IsDead keeps one death from being handled twice, for instance
// when health changes again while it is already at 0 or below.
void PlayerDeath::HandleDeath(StatsSystem::Requirement& requirement) {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats || stats->IsDead || requirement.CurrentValue() > 0 || !Owner().ActiveInHierarchy()) return;
    Die();
}

void PlayerDeath::Die() {
    if (engine::Animator* body = animator.Get()) body->SetBool("IsShooting", false);
    if (auto record = LoadResources::CurrentSessionData()) record->inventory.reset();
    if (!IsOwnersCopy()) return;
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    GlobalEvents::SendOnChatStatus(kChatWounded);
    // Must be set before the panel opens, since TakeRevive refuses without it.
    awaitsRevive_ = true;
    // In a room the countdown is switched on by SyncDeath, which the call runs on the clients;
    // offline it is switched on directly.
    if (InRoom()) {
        stats->IsDead = true;
        if (engine::NetworkView* view = View())
            view->Call("SyncDeath", engine::protocol::CallTarget::all, true, false, kLabelDrop);
    } else if (PlayerDeathCounter* countdown = counter.Get()) {
        countdown->Owner().SetActive(true);
    }
    if (engine::Animator* body = animator.Get()) {
        body->SetBool("IsDead", true);
        body->SetBool("IsMove", false);
    }
    SetAliveMarks(false);
    HandleDeathUIOnDeath();
    SoundManager::PlaySound("death_" + std::to_string(Dice::Rnd(1, 6)));
    stats->IsDead = true;
    // Comes after the other windows are closed, so that closing them can't affect the panel. The
    // panel gets this object along with the character and the countdown.
    if (RespawnHandleUI* panel = RespawnHandleUI::Instance()) {
        panel->SetDeadCharacter(character.Get(), counter.Get(), this);
        panel->ShowRespawnHandleUI();
    }
}

// Switches physics, targeting, aiming and shooting together, for death and for revival alike. A
// mark added here is thus also undone by both revivals on the spot and at the save zone.
void PlayerDeath::SetAliveMarks(bool alive) {
    Character* body = character.Get();
    if (!body) return;
    if (engine::Rigidbody* rigidbody = body->rigidbody2D.Get()) rigidbody->SetEnabled(alive);
    body->SetIsTargeted(alive);
    if (HumanAim* aim = body->humanAIM.Get()) aim->SetCanRotate(alive);
    if (ActiveTool* tool = body->ActiveTool.Get()) {
        if (WeaponShoot* shooting = tool->WeaponShoot.Get()) {
            shooting->SetCanShoot(alive);
            // Ends a burst that was under way at death. Revival doesn't set it again, so firing
            // needs a new press.
            if (!alive) shooting->IsShooting = false;
        }
    }
}

void PlayerDeath::HandleDeathUIOnDeath() {
    // The bag's amount dialogs stand on canvases of their own: left open, they would still drop or split the
    // dead player's items over the respawn panel.
    if (DropItemMenu* drop = DropItemMenu::Instance()) drop->Hide();
    if (ItemSeparationMenu* split = ItemSeparationMenu::Instance()) split->Hide();
    UIGlobalController* ui = UIGlobalController::Instance();
    if (!ui) return;
    ui->ResetCapturing();
    ui->DectivatePDACanvas();
    ui->ActivateControlCanvas();
    ui->DeactivateLockpick();
    ui->DeactivateItemTooltip();
    ui->ResetJoystick();
    // A container open in the window gets the window's contents back.
    if (StashUI* window = ui->StashUI.Get()) window->CloseContainer();
    ui->DeactivateStashUI();
    // The shelter's builder and adjustment panel stand on a canvas of their own, which the device's hiding
    // leaves alone: left open, they would still build or take apart over the respawn panel.
    ui->CloseShelterPanels();
    ui->ActivateEquipment();
    // The control canvas ends up off, although it was switched on further up. ReviveAtSavePoint
    // and ReviveRPCByAnotherPlayer switch it on again.
    ui->DeactivateControlCanvas();
}

// Claims the revival for one caller. If a friend's kit and the player's own choice arrive
// together, the first clears awaitsRevive_ and the second gets false and does nothing. IsDead is
// left as it is: the caller clears it once the character stands again.
bool PlayerDeath::TakeRevive() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!awaitsRevive_ || !stats || !stats->IsDead) return false;
    awaitsRevive_ = false;
    GlobalEvents::SendOnChatStatus(kChatLooting);
    return true;
}

// Sets hunger, health and thirst to a share of their maximum: 0.5 of a maximum of 80 gives 40.
// Radiation goes to 0 first, because it can lower the health maximum from which that share is
// taken.
void PlayerDeath::RestoreNeeds(float fraction) {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    if (StatsSystem::ModifiableStat* radiation = stats->RadiationLevel()) radiation->SetValue(0);
    for (StatsSystem::Requirement* need : {stats->hunger.get(), stats->Health(), stats->thirst.get()})
        if (need) need->SetCurrentValue(need->maxValue().Value() * fraction);
}

// The way back that keeps the items. They are saved before the character is moved or a scene is
// loaded, and nothing is dropped.
void PlayerDeath::Revive() {
    if (!TakeRevive()) return;
    if (InventorySystemController* isc = inventorySystemController.Get()) isc->SaveItems();
    const auto location = CurrentLocation();
    if (location && location->HasSaveZone) {
        ReviveAtSavePoint();
        return;
    }
    GoToFirstLocation(true, false);
}

// Brings the character back within the current scene, with full needs. Without a current location
// it stands up where it died.
void PlayerDeath::ReviveAtSavePoint() {
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->ActivateControlCanvas();
    if (const auto location = CurrentLocation())
        if (Character* body = character.Get()) body->Owner().SetPosition(location->SaveZonePosition);
    if (engine::Animator* body = animator.Get()) body->SetBool("IsDead", false);
    SetAliveMarks(true);
    if (PlayerStats* stats = PlayerStats::Instance()) stats->IsDead = false;
    RestoreNeeds(1);
    if (RespawnHandleUI* panel = RespawnHandleUI::Instance()) panel->HideRespawnHandleUI();
}

void PlayerDeath::GoToFirstLocation(bool placeAtSaveZone, bool saveItemsAfter) {
    // Comes before the stats are saved, so that the save holds a living player's values and not a
    // health of 0.
    RestoreNeeds(1);
    const bool inRoom = InRoom();
    PlayerStats* stats = PlayerStats::Instance();
    if (!inRoom && stats) stats->SaveCurrentStats();
    // The location is switched before the character is placed, because the position below is read
    // from the current location and has to be the new one's save zone.
    if (CurrentLocationManager* manager = CurrentLocationManager::Instance()) {
        // Without that location the current one stays, and the scene is loaded all the same.
        if (auto first = manager->GetLocationByName(kFirstLocation)) manager->SetCurrentLocation(first);
    }
    if (Character* local = PlayerFactory::LocalCharacter()) {
        const auto location = CurrentLocation();
        // In a room the character always stands at the save zone; the warned way alone puts it at the origin.
        const bool atSaveZone = placeAtSaveZone || inRoom;
        // Revive passes true and gets the save zone. ReviveNoSaveZone passes false and gets (0, 0)
        // offline, but the save zone in a room. Without a current location it is (0, 0) in either
        // case.
        local->Owner().SetPosition(atSaveZone && location ? location->SaveZonePosition : glm::vec2(0, 0));
    }
    if (inRoom) {
        // The exit saves the items and stats, leaves the room and loads the scene.
        if (ExitButton* exit = ExitButton::Instance())
            exit->LeaveRoomAndGoToAnotherSector(kFirstScene);
        else
            engine::Log::Error("no exit in this scene: the player stays in the room, dead");
        return;
    }
    if (SceneTransaction* transaction = sceneTransaction.Get()) transaction->LoadScene(kFirstScene);
    // True from ReviveNoSaveZone, whose bag has just been emptied onto the pile and must be saved
    // that way. Revive passes false, as it has saved already.
    if (saveItemsAfter)
        if (InventorySystemController* isc = inventorySystemController.Get()) isc->SaveItems();
}

// The way back that costs the bag. The drop comes first, while the character still lies where it
// died, because the pile is placed at its position.
void PlayerDeath::ReviveNoSaveZone() {
    if (!TakeRevive()) return;
    DropBackpackContainer();
    const auto location = CurrentLocation();
    if (location && location->HasSaveZone) {
        ReviveAtSavePoint();
        // Saved after the drop, so that the save doesn't still hold the items now lying in the
        // pile.
        if (InventorySystemController* isc = inventorySystemController.Get()) isc->SaveItems();
        return;
    }
    GoToFirstLocation(false, true);
}

// Takes the call from any sender, unlike SyncDeathFromOwner, since the one who revives is by
// nature not the owner.
void PlayerDeath::ReviveFromPeer(const engine::CallInfo&) { ReviveRPCByAnotherPlayer(); }

void PlayerDeath::ReviveRPCByAnotherPlayer() {
    // The call reaches all copies of the character; the one on its owner's client, made with the
    // player's links, acts on it.
    if (!IsOwnersCopy() || !injected_) return;
    if (!TakeRevive()) return;  // revived meanwhile, or never dead
    if (InventorySystemController* isc = inventorySystemController.Get()) isc->SaveItems();
    SyncRevived();
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->ActivateControlCanvas();
    if (engine::Animator* body = animator.Get()) body->SetBool("IsDead", false);
    SetAliveMarks(true);
    if (PlayerStats* stats = PlayerStats::Instance()) stats->IsDead = false;
    // A revival on the spot restores half of each need, where the save zone and the first location
    // restore all of it.
    RestoreNeeds(0.5f);
    if (RespawnHandleUI* panel = RespawnHandleUI::Instance()) panel->HideRespawnHandleUI();
}

// The height sent here has no effect: with isActive false, SyncDeath puts the label back at its
// resting height.
void PlayerDeath::SyncRevived() {
    engine::NetworkView* view = View();
    if (InRoom() && view) view->Call("SyncDeath", engine::protocol::CallTarget::all, false, true, -kLabelDrop);
}

void PlayerDeath::SyncDeathFromOwner(bool isActive, bool isTargeted, int height, const engine::CallInfo& info) {
    // Only the character's owner speaks for its death.
    if (engine::SentByOwner(info)) SyncDeath(isActive, isTargeted, height);
}

// Runs on each client that gets the call, for death and revival alike. The label's resting height
// is noted on the first call, before the label is ever shifted, and later calls count from it.
void PlayerDeath::SyncDeath(bool isActive, bool isTargeted, int height) {
    if (PlayerDeathCounter* countdown = counter.Get()) countdown->Owner().SetActive(isActive);
    if (Character* body = character.Get()) body->SetIsTargeted(isTargeted);
    if (OnlineEntityInfoLabel* label = entityLabel.Get()) {
        engine::SceneObject& labelObject = label->Owner();
        // Placed from its resting height, never moved by the last one: a player who joined during a death
        // saw no lowering, and its revive must not raise the label over its place.
        if (!labelRestingY_) labelRestingY_ = labelObject.LocalPosition().y;
        // With a resting height of 2 and a height of -1 the label goes to 1 at death, stays there
        // if the call is repeated, and returns to 2 at revival.
        const float y = *labelRestingY_ + (isActive ? static_cast<float>(height) : 0.0f);
        labelObject.SetLocalPosition({labelObject.LocalPosition().x, y});
    }
}

// Puts the bag's contents and, where possible, the worn backpack on a pile. The drop manager is
// checked before anything is taken off, so that without one the equipment stays untouched.
void PlayerDeath::DropBackpackContainer() {
    InventorySystemController* isc = inventorySystemController.Get();
    if (!isc) return;
    if (!Drops()) {
        engine::Log::Error("no drop manager in this scene: the inventory stays with the dead player");
        return;
    }
    CharacterInventory* inventory = isc->characterInventory.Get();
    CharacterEquipment* equipment = isc->characterEquipment.Get();
    if (!inventory || !equipment) return;
    // Counted before the backpack is taken off; afterwards the backpack itself could fill a slot
    // of the bag.
    bool empty = true;
    for (const ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots())
        if (slot->HasItem()) empty = false;

    std::shared_ptr<WearableItem> backpack;
    bool backpackWorn = false;
    for (EquipmentSlot* slot : equipment->EquipmentSlots()) {
        // An empty slot, or an item that can't be worn, gives null here and is skipped.
        auto worn = std::dynamic_pointer_cast<WearableItem>(slot->GetItem());
        if (!worn || worn->Type != ItemType::Backpack) continue;
        backpackWorn = true;
        // Taken off into the bag. When the bag has no room, a backpack that drops goes straight into the pile,
        // its modifiers off the player, and one of a rarity that never drops stays worn.
        if (!isc->Unequip(worn) && DropsAtDeath(worn->rarityType)) {
            // Does by hand what the failed Unequip didn't: takes the item out of the equipment,
            // takes its modifiers off and clears the slot, so that the backpack isn't both worn
            // and in the pile.
            equipment->RemoveItem(*worn);
            worn->Unequip();
            slot->SetItem(nullptr);
            slot->SetAmount(0);
            backpack = worn;
        }
        // Stops at the first worn backpack.
        break;
    }
    // A worn backpack is enough for a pile, even with an empty bag; with neither, none is made.
    if (empty && !backpackWorn) return;
    DropIntoPile(std::move(backpack));
}

// Without a room service the game counts as offline. The co-op interaction and the health bar ask
// this same method, so the three agree on what offline means.
bool PlayerDeath::InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

// The injected manager comes first; the shared instance serves when none was injected.
DropManager* PlayerDeath::Drops() const { return dropManager ? dropManager.Get() : DropManager::Instance(); }

// A null backpack means that none goes in separately: it was taken off into the bag, stays worn,
// or there was none. The pile lies at the local character, or at this object when there is no such
// character.
void PlayerDeath::DropIntoPile(std::shared_ptr<WearableItem> backpack) {
    InventorySystemController* isc = inventorySystemController.Get();
    if (!isc) return;
    DropManager* manager = Drops();
    if (!manager) return;
    const Character* local = PlayerFactory::LocalCharacter();
    const glm::vec2 position = local ? local->Owner().Position() : Owner().Position();
    manager->DropBackpack(position, *isc, std::move(backpack));
}

}  // namespace greyfen
