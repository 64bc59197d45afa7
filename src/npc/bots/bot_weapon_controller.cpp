/*
 * Keeps the weapon object in a bot's hands the same on all clients. SwapCurrentWeapon builds the
 * rig on the master, or offline, and sends its id with two flags; UpdateWeaponRPC builds the same
 * rig elsewhere from that id, so the clients' rig lists must agree. Both go through
 * ReplaceWeaponObject. OnWeaponReplaced moves the one muzzle flash to the new rig, and
 * RemoveWeapon takes it back before the rig is destroyed.
 */
#include "npc/bots/bot_weapon_controller.h"

#include "engine/assets/data_asset.h"
#include "engine/assets/template.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/items/weapon.h"
#include "npc/npc_senders.h"
#include "player/weapon_views/weapon_prefab.h"

namespace greyfen {

void BotWeaponController::Describe(engine::Schema<BotWeaponController>& schema) {
    schema.Inherit<WeaponController>();
    schema.Optional("muzzleFlash", &BotWeaponController::muzzleFlash);
    schema.Optional("weaponSpriteRenderer", &BotWeaponController::weaponSpriteRenderer);
    schema.Remote("UpdateWeaponRPC", &BotWeaponController::UpdateWeaponRPC);
}

void BotWeaponController::OnCreate() {
    WeaponController::OnCreate();
    // The bot's view, which the hands below it share.
    for (engine::SceneObject* object = &Owner(); object && !view; object = object->Parent())
        view = object->GetComponent<engine::NetworkView>();
    // NPCBot::Start copies this list, so it has to be filled before then; one already set is kept.
    if (assets && weaponPrefabs.empty()) weaponPrefabs = LoadWeaponPrefabs(*assets);
}

std::shared_ptr<const engine::Template> BotWeaponController::FindRig(std::string_view itemName) const {
    return FindByWeaponName(weaponPrefabs, itemName, assets);
}

// A rig without a weapon path and one whose weapon fails to load both give null, and
// SwapCurrentWeapon then passes no sight or launcher picture to the rig.
std::shared_ptr<const Weapon> BotWeaponController::RigWeapon(const engine::Template& rig) const {
    const std::string path = ::greyfen::WeaponPrefab::TemplateWeaponPath(rig);
    if (!assets || path.empty()) return nullptr;
    try {
        return engine::LoadData<Weapon>(*assets, path);
    } catch (const std::exception& error) {
        engine::Log::Warning("[BotWeaponController] The weapon of {} cannot be read: {}", rig.path, error.what());
        return nullptr;
    }
}

// The pointer is borrowed from the rig, so it must not be kept across a swap or RemoveWeapon.
const Weapon* BotWeaponController::HeldWeapon() const {
    const ::greyfen::WeaponPrefab* rig = WeaponPrefab.Get();
    return rig ? rig->Weapon.get() : nullptr;
}

void BotWeaponController::OnWeaponReplaced(::greyfen::WeaponPrefab& rig) {
    engine::SceneObject* flash = muzzleFlash.Get();
    if (!flash) return;
    engine::SceneObject* point = rig.MuzzleFlashPosition.Get();
    flash->SetParent(point ? point : &rig.Owner(), /*keepWorldPosition=*/false);
    // The world position was not kept, and a zero offset puts the flash right on the muzzle point,
    // or on the rig's origin without one.
    flash->SetLocalPosition({0, 0});
}

void BotWeaponController::SwapCurrentWeapon(const std::shared_ptr<const engine::Template>& weapon,
                                            const Weapon* weaponItem) {
    if (!weapon) return;
    const engine::RoomService* rooms = engine::RoomService::Find();
    const bool online = rooms && rooms->InRoom();
    // Other clients leave their hands alone and wait for the master's call.
    if (online && !rooms->IsMasterClient()) return;
    ::greyfen::WeaponPrefab* rig = ReplaceWeaponObject(*weapon);
    if (!rig) return;
    rig->ShowSight(weaponItem ? SightPictureOf(*weaponItem) : nullptr);
    rig->ShowLauncher(weaponItem ? LauncherPictureOf(*weaponItem) : nullptr);
    if (!online || !view || !view->IsMine()) return;
    // Only the weapon now in the hands matters to a joiner: each swap stands in for the one before.
    view->CallSuperseding("UpdateWeaponRPC", rig->ID, weaponItem && weaponItem->Sight != nullptr,
                          weaponItem && weaponItem->Launcher != nullptr);
}

void BotWeaponController::UpdateWeaponRPC(const std::string& Id, bool hasSight, bool hasLauncher,
                                          const engine::CallInfo& info) {
    const engine::RoomService* rooms = engine::RoomService::Find();
    const engine::NetPlayer* local = rooms ? rooms->LocalPlayer() : nullptr;
    if (info.sender != 0 && local && info.sender == local->number) return;  // the hands hold it already
    if (!FromOwnerOrMaster(Owner(), view.Get(), info, "UpdateWeaponRPC")) return;
    // Loads the list if OnCreate could not, since an id can only be found in a filled one.
    if (weaponPrefabs.empty() && assets) weaponPrefabs = LoadWeaponPrefabs(*assets);
    const auto rig = FindById(weaponPrefabs, Id);
    if (!rig) return;
    ::greyfen::WeaponPrefab* made = ReplaceWeaponObject(*rig);
    if (!made) return;
    // A true flag makes no call: the rig keeps the picture it was made with.
    if (!hasSight) made->ShowSight(nullptr);
    if (!hasLauncher) made->ShowLauncher(nullptr);
}

void BotWeaponController::RemoveWeapon() {
    engine::SceneObject* object = weaponObject.Get();
    // The muzzle flash stays with the hands for the next weapon.
    if (engine::SceneObject* flash = muzzleFlash.Get(); flash && object && flash->IsChildOf(*object))
        flash->SetParent(&Owner(), /*keepWorldPosition=*/false);
    if (object) object->Destroy();
    // Cleared at once, so HeldWeapon gives none from here on and ShootingAttack falls back to the
    // bot's CurrentWeapon.
    weaponObject = nullptr;
    WeaponPrefab = nullptr;
}

}  // namespace greyfen
