/*
 * Puts the weapon's rig into the character's hands and keeps the other clients of a room in step.
 * SwapCurrentWeapon builds the rig here and sends its id, the sight's id and a launcher flag;
 * UpdateWeaponRPC rebuilds the same look from them with the templates loaded at creation.
 * TogglePrefabOnline and TogglePrefabRpc share the rig's visibility in the same way. Start clears
 * the hands of the client's own character in a room.
 */
#include "player/combat/player_weapon_controller.h"

#include "engine/assets/template.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/quick_panel.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "model/items/item_database.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "player/appearance/simple_customize.h"
#include "player/character/character.h"
#include "player/weapon_views/weapon_prefab.h"

namespace greyfen {

void PlayerWeaponController::OnCreate() {
    WeaponController::OnCreate();
    LoadTemplates();
}

void PlayerWeaponController::LoadTemplates() {
    // At creation, so that every call of the room, replayed or live, finds them and is applied in its order.
    if (loaded || !assets) return;
    weaponPrefabs = LoadWeaponPrefabs(*assets);
    // Set only after a load, so a call made before the assets are there can be repeated.
    loaded = true;
}

void PlayerWeaponController::Start() {
    if (!netView) netView = Owner().GetComponentInParent<engine::NetworkView>();
    if (!player) player = Owner().GetComponentInParent<Character>();
    // Only the owner resets its character; on other clients the hands follow the owner's calls.
    if (!Online() || !Owns()) return;
    Character* character = player.Get();
    if (!character) return;
    auto* controller = character->InventorySystemController.Get();
    auto* equipment = character->_equipment.Get();
    if (!controller || !equipment) return;
    // A character that enters a room starts with empty hands.
    if (equipment->activeWeaponSlot()) equipment->SetActiveWeaponSlot(nullptr);
    if (auto* quick = controller->weaponQuickPanel.Get()) {
        // Each element's own mark is cleared first, then the panel's selected node.
        for (const auto& element : quick->quickListElements)
            if (element) element->Unselect();
        if (quick->SelectedElement()) quick->UnselectNode();
    }
    if (auto* doll = Owner().GetComponentInParent<SimpleCustomize>())
        if (auto* hands = doll->activeWeapon.Get()) hands->SetSprite(nullptr);
}

bool PlayerWeaponController::Online() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

// Without a network view this is false, so Start leaves the hands as they are.
bool PlayerWeaponController::Owns() const {
    const auto* view = netView.Get();
    return view && view->IsMine();
}

void PlayerWeaponController::SwapCurrentWeapon(const std::shared_ptr<const engine::Template>& weapon,
                                               std::shared_ptr<Item> weaponItem) {
    if (!weapon) return;
    // The rig is replaced before anything is stored or sent, so a failure here leaves currentItem
    // unchanged and the room hears nothing.
    auto* rig = ReplaceWeaponObject(*weapon);
    if (!rig) return;
    const auto* item = dynamic_cast<const Weapon*>(weaponItem.get());
    // An item that is not a weapon, or no item at all, clears both pictures.
    rig->ShowSight(item ? SightPictureOf(*item) : nullptr);
    rig->ShowLauncher(item ? LauncherPictureOf(*item) : nullptr);
    // The item pointer used below stays valid after this move, because currentItem now keeps the
    // same object alive.
    currentItem = std::move(weaponItem);
    if (!Online() || !netView) return;
    const std::string sightId = item && item->Sight ? item->Sight->ID() : std::string();
    const bool hasLauncher = item && item->Launcher;
    // Only the last swap matters to a player who joins later: it replaces this client's earlier one.
    netView->CallSuperseding("UpdateWeaponRPC", rig->ID, sightId, hasLauncher);
}

void PlayerWeaponController::UpdateWeaponRPC(const std::string& Id, const std::string& sightId, bool hasLauncher,
                                             const engine::CallInfo& info) {
    // A call from anyone but the character's owner is ignored, so no other player can change these
    // hands.
    if (!engine::SentByOwner(info)) return;
    const auto weapon = FindById(weaponPrefabs, Id);
    if (!weapon) return;  // a rig this client lacks: the old weapon object stays
    auto* rig = ReplaceWeaponObject(*weapon);
    if (!rig) return;
    // Stays null when no sight was sent, or when the id does not give a sight module; the rig then
    // shows no sight.
    std::shared_ptr<const engine::Sprite> sight;
    if (!sightId.empty())
        if (const auto copy = std::dynamic_pointer_cast<SightModule>(ItemDatabase::GetItemCopy(sightId)))
            sight = copy->SpriteOnWeapon;
    rig->ShowSight(std::move(sight));
    // With a launcher the rig's own launcher picture stays.
    if (!hasLauncher) rig->ShowLauncher(nullptr);
}

// Offline the change is made directly. In a room the owner only sends it, and the object is
// switched in TogglePrefabRpc; a client that does not own the character does nothing.
void PlayerWeaponController::TogglePrefabOnline(bool isActive) {
    if (!Online() || !netView) {
        ShowWeaponObject(isActive);
        return;
    }
    if (Owns()) netView->CallSuperseding("TogglePrefabRpc", isActive);
}

void PlayerWeaponController::TogglePrefabRpc(bool isActive, const engine::CallInfo& info) {
    if (engine::SentByOwner(info)) ShowWeaponObject(isActive);
}

void PlayerWeaponController::OnWeaponReplaced(::greyfen::WeaponPrefab& rig) {
    auto* flash = muzzleFlash.Get();
    if (!flash) return;
    // A rig without a muzzle point carries the flash on its own object.
    engine::SceneObject* point = rig.MuzzleFlashPosition.Get();
    flash->SetParent(point ? point : &rig.Owner(), /*keepWorldPosition=*/false);
    // The new parent keeps the flash's old local offset, so position and rotation are zeroed to
    // place it exactly on the point.
    flash->SetLocalPosition({0, 0});
    flash->SetLocalRotation(0);
}

void PlayerWeaponController::Describe(engine::Schema<PlayerWeaponController>& schema) {
    schema.Inherit<WeaponController>();
    schema.Optional("muzzleFlash", &PlayerWeaponController::muzzleFlash);
    schema.Optional("netView", &PlayerWeaponController::netView);
    schema.Optional("player", &PlayerWeaponController::player);
    // These two names must match the strings given to CallSuperseding, or the calls would not find
    // their methods.
    schema.Remote("UpdateWeaponRPC", &PlayerWeaponController::UpdateWeaponRPC);
    schema.Remote("TogglePrefabRpc", &PlayerWeaponController::TogglePrefabRpc);
}

}  // namespace greyfen
