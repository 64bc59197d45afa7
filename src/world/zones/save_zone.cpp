/*
 * Puts the driven character into a protected state on entering a zone and takes it out on leaving,
 * and shows a warning when it touches a certain wall. Both kinds of zone are guarded by the
 * character's IsInSaveZone flag: entering acts only while it is clear and sets it, leaving acts
 * only while it is set and clears it. Repeated contacts therefore change nothing, and each step
 * taken on entering that must not outlast the stay needs its reverse on leaving.
 */
#include "world/zones/save_zone.h"

#include "core/log/game_log.h"
#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "world/camera/camera_view_changer.h"
#include "world/zones/zone_character.h"

namespace greyfen {
namespace {

bool InRoom() {
    // No room service counts as offline.
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

void HideReticle(Character& character) {
    ActiveTool* tool = character.ActiveTool.Get();
    if (AccuracyHandler* accuracy = tool ? tool->AccuracyHandler.Get() : nullptr) accuracy->DisableReticle();
}

void SetOnWood(Character& character, bool onWood) {
    if (PlayerAnimation* animation = character.PlayerAnimation.Get()) animation->IsOnWood = onWood;
}

}  // namespace

void SaveZone::SetTargetable(Character& character, bool targetable) {
    // Offline the flag is written at once. In a room it is not written here: the call goes to all
    // players, and a character without a network view sends nothing.
    if (!InRoom()) {
        character.isTargeted = targetable;
        return;
    }
    if (engine::NetworkView* view = character.View())
        view->Call("SyncIsTargeted", engine::protocol::CallTarget::all, targetable);
}

void SaveZone::OnTriggerEnter(engine::Collider& other) {
    Character* character = OwnedCharacterOf(other);
    // The guard also keeps the log entry from being written twice when a second contact arrives
    // inside the zone.
    if (!character || character->IsInSaveZone) return;
    HideReticle(*character);
    SetTargetable(*character, false);
    character->SetCanEquipActiveWeapon(false);
    PutWeaponAway(*character);
    character->IsInSaveZone = true;
    GameLog::RegNewLog(L::Localize("JEvents.EnterSaveZone"));
}

void SaveZone::OnTriggerExit(engine::Collider& other) {
    Character* character = OwnedCharacterOf(other);
    if (!character || !character->IsInSaveZone) return;
    SetTargetable(*character, true);
    character->SetCanEquipActiveWeapon(true);
    character->IsInSaveZone = false;
    GameLog::RegNewLog(L::Localize("JEvents.ExitSaveZone"));
}

void ShelterZone::OnTriggerEnter(engine::Collider& other) {
    Character* character = OwnedCharacterOf(other);
    if (!character || character->IsInSaveZone) return;
    character->isTargeted = false;
    character->SetCanEquipActiveWeapon(false);
    // Putting the weapon away works the camera's far size out anew, from empty hands: the shelter's closer
    // sizes come after it, so that they hold.
    PutWeaponAway(*character);
    if (CameraViewChanger* camera = CameraViewChanger::Instance()) {
        camera->SetMax(kMaxOrtoSize);
        camera->SetMin(kMinOrtoSize);
    }
    SetOnWood(*character, true);
    character->IsInSaveZone = true;
    // In a room the character is put at the world origin; offline it stays where it walked in.
    if (InRoom()) character->Owner().SetPosition({0, 0});
}

void ShelterZone::OnTriggerExit(engine::Collider& other) {
    Character* character = OwnedCharacterOf(other);
    if (!character || !character->IsInSaveZone) return;
    SetOnWood(*character, false);
    // Ends the closer limits set on entering, which would otherwise outlast the stay.
    if (CameraViewChanger* camera = CameraViewChanger::Instance()) camera->SetToDefault();
    character->isTargeted = true;
    character->SetCanEquipActiveWeapon(true);
    character->IsInSaveZone = false;
}

void MessageOnTrigger::OnCollisionEnter(const engine::Collision& collision) {
    // Anything but the character that this client drives touches the wall without a message.
    if (!OwnedCharacterOf(collision.other)) return;
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("DescWords.Warning"),
                                   L::Localize("DescWords.ShelterExpansionNotAvailable"));
}

}  // namespace greyfen
