/*
 * Dresses an NPC's doll from a trader's goods or the NPC's equipment, and gives it an idle
 * animation and, if asked, a random base skin. Start chooses between the fixed set and the item
 * list, and UpdateEquipment runs again whenever a new player joins while the doll is enabled.
 * UpdateNPCEquipment takes a changed item list, redraws what is worn and clears the kinds that are
 * gone. In a room the master client draws the skin and sends its indexes, so the clients show the
 * same one.
 */
#include "player/appearance/npc_customize.h"

#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "npc/bots/bot_weapon_controller.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/states/npc_state_machine.h"

namespace greyfen {
namespace {

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<Item>& item) {
    return std::dynamic_pointer_cast<T>(item);
}

}  // namespace

// Paired with OnDisable: without the removal there, enabling the doll again would add a second
// listener.
void NPCCustomize::OnEnable() { GlobalEvents::OnNewPlayerJoined.Add(this, &NPCCustomize::UpdateEquipment); }

void NPCCustomize::OnDisable() { GlobalEvents::OnNewPlayerJoined.Remove(this, &NPCCustomize::UpdateEquipment); }

void NPCCustomize::Start() {
    // A doll below its NPC dresses from the equipment and shares the view of the unit it belongs to.
    if (!npcEquipment) npcEquipment = Owner().GetComponentInParent<NPCEquipment>();
    if (!NetView) NetView = Owner().GetComponentInParent<engine::NetworkView>();
    const auto* equipment = npcEquipment.Get();
    if (equipment && equipment->IsNotRandom)
        SetEquipment();
    else
        UpdateEquipment();
    HandleIdleAnimations();
    if (isRandomSkin) RandomizeSkin();
}

// The result is a code for the animator's "handsCountOnWeapon", not a real count of hands: 0 for
// no weapon, 1 for an additive one, 2 for a main one, 3 for a melee main one and 4 for a melee
// additive one.
int NPCCustomize::HandsCount(const Weapon* weapon) {
    if (!weapon) return 0;
    const bool melee = weapon->WeaponType == WeaponType::Melee;
    if (dynamic_cast<const MainWeapon*>(weapon)) return melee ? 3 : 2;
    return melee ? 4 : 1;
}

// A trader's own goods come first, and the return keeps the NPC's equipment from being drawn over
// them. Worn items are drawn with id -1 and weapons with id 0. The branch for other NPCs draws no
// weapon.
void NPCCustomize::SetEquipment() {
    if (const auto* trader = Owner().GetComponentInParent<TraiderNPC>()) {
        if (trader->TraiderChest) DrawItem(*trader->TraiderChest, EquipmentType::Chest, -1);
        if (trader->TraiderHead) DrawItem(*trader->TraiderHead, EquipmentType::Helmet, -1);
        if (trader->TraiderPants) DrawItem(*trader->TraiderPants, EquipmentType::Pants, -1);
        if (trader->TraiderBackback) DrawItem(*trader->TraiderBackback, EquipmentType::Backpack, -1);
        if (trader->TraiderMainWeapon) DrawItem(*trader->TraiderMainWeapon, EquipmentType::MainWeapon, 0);
        if (trader->TraiderAdditiveWeapon) DrawItem(*trader->TraiderAdditiveWeapon, EquipmentType::AdditiveWeapon, 0);
        return;
    }
    const auto* equipment = npcEquipment.Get();
    // Covers a call made before Start has filled npcEquipment. The result is used once and not
    // stored.
    if (!equipment) equipment = Owner().GetComponentInParent<NPCEquipment>();
    if (!equipment) return;
    if (equipment->Chest) DrawItem(*equipment->Chest, EquipmentType::Chest, -1);
    if (equipment->Helmet) DrawItem(*equipment->Helmet, EquipmentType::Helmet, -1);
    if (equipment->Pants) DrawItem(*equipment->Pants, EquipmentType::Pants, -1);
    if (equipment->Backpack) DrawItem(*equipment->Backpack, EquipmentType::Backpack, -1);
}

void NPCCustomize::UpdateEquipment() {
    const auto* equipment = npcEquipment.Get();
    if (!equipment) return;
    if (equipment->IsNotRandom) {
        SetEquipment();
        return;
    }
    // The last item of a kind wins: with two helmets in the list, the second is the one drawn. An
    // item that fits none of the five kinds is passed over.
    for (const auto& item : equipment->NpcItems) {
        if (auto chest = As<Chest>(item)) chestArmor = chest;
        if (auto helmet = As<Helmet>(item)) headArmor = helmet;
        if (auto pants = As<Pants>(item)) legArmor = pants;
        if (auto pack = As<Backpack>(item)) backpackArmor = pack;
        if (auto held = As<Weapon>(item)) weapon = held;
    }
    if (chestArmor) DrawItem(*chestArmor, EquipmentType::Chest, -1);
    if (headArmor) DrawItem(*headArmor, EquipmentType::Helmet, -1);
    if (legArmor) DrawItem(*legArmor, EquipmentType::Pants, -1);
    if (backpackArmor) DrawItem(*backpackArmor, EquipmentType::Backpack, -1);
    // Drawn as a main weapon with id 0 whatever its class, so the ClearSkin at the end, with the
    // same id and type, removes exactly this picture.
    if (weapon) DrawItem(*weapon, EquipmentType::MainWeapon, 0);
    // Only an NPC that fights holds its weapon in the hands; any other keeps it on the body.
    if (!Owner().GetComponentInParent<NpcStateMachine>()) return;
    // Set before the check for a weapon, so that an unarmed fighter gets 0 and does not keep an
    // earlier pose.
    if (auto* own = animator.Get()) {
        own->SetInt("handsCountOnWeapon", HandsCount(weapon.get()));
        own->SetBool("detectorHands", false);
    }
    if (!weapon) return;
    // A bot's hands show the weapon's own rig; any other fighter holds its picture.
    if (auto* hand = activeWeapon.Get(); hand && !BotHands()) hand->SetSprite(weapon->Icon());
    ClearSkin(0, EquipmentType::MainWeapon);  // the weapon is in the hands
}

void NPCCustomize::UpdateNPCEquipment(const std::vector<std::shared_ptr<Item>>& npcItems) {
    if (IsDisabled) return;
    // Each flag records that its kind is in the list, and a kind whose flag stays false is cleared
    // below. With only a helmet and a chest listed, those two are drawn, while pants and backpack
    // are cleared and their members released. Weapons only set their flags here and are not drawn.
    bool helmet = false, chest = false, pants = false, pack = false, main = false, additive = false;
    for (const auto& item : npcItems) {
        if (auto worn = As<Helmet>(item)) {
            helmet = true;
            headArmor = worn;
            DrawItem(*worn, EquipmentType::Helmet, 0);
        } else if (auto body = As<Chest>(item)) {
            chest = true;
            chestArmor = body;
            DrawItem(*body, EquipmentType::Chest, -1);
        } else if (auto bag = As<Backpack>(item)) {
            pack = true;
            backpackArmor = bag;
            DrawItem(*bag, EquipmentType::Backpack, 0);
        } else if (auto legs = As<Pants>(item)) {
            pants = true;
            legArmor = legs;
            DrawItem(*legs, EquipmentType::Pants, -1);
        } else if (As<MainWeapon>(item)) {
            main = true;
        } else if (As<AdditiveWeapon>(item)) {
            additive = true;
        }
    }
    if (!chest) {
        ClearSkin(-1, EquipmentType::Chest);
        chestArmor.reset();
    }
    if (!helmet) {
        ClearSkin(-1, EquipmentType::Helmet);
        headArmor.reset();
    }
    if (!pants) {
        ClearSkin(-1, EquipmentType::Pants);
        legArmor.reset();
    }
    if (!pack) {
        ClearSkin(-1, EquipmentType::Backpack);
        backpackArmor.reset();
    }
    if (!main) {
        ClearSkin(-1, EquipmentType::MainWeapon);
        weapon.reset();
    }
    if (!additive) {
        ClearSkin(-1, EquipmentType::AdditiveWeapon);
        weapon.reset();
    }
    if (!weapon)
        if (auto* hand = activeWeapon.Get()) hand->SetSprite(nullptr);
    // A bot whose weapon was taken from its body no longer holds it.
    if (BotWeaponController* hands = BotHands()) {
        const Weapon* held = hands->HeldWeapon();
        // The held weapon is compared by kind, not by object. A bot holding an additive weapon
        // when the list has only a main one gets false and drops it; empty hands give false too.
        const bool kept = held && (dynamic_cast<const MainWeapon*>(held) ? main : additive);
        if (!kept) hands->RemoveWeapon();
    }
}

// Null means that this NPC has no bot hands. UpdateEquipment relies on that to decide whether the
// weapon's picture goes into the hands.
BotWeaponController* NPCCustomize::BotHands() const {
    if (BotWeaponController* authored = botWeaponController.Get()) return authored;
    return Owner().GetComponentInChildren<BotWeaponController>(true);
}

void NPCCustomize::HandleIdleAnimations() {
    auto* own = animator.Get();
    if (!own || availableAnimations.empty()) return;
    // The pick is used as an index, so the upper end must be left out of the range. The animator
    // receives the entry, not the pick: with entries 4, 7 and 9, a pick of 1 sends 7.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(availableAnimations.size()));
    own->SetInt("IdleIndex", availableAnimations[static_cast<std::size_t>(pick)]);
}

// The skin is drawn by one client only, since separate draws would give each client a different
// NPC. Outside a room it is applied directly; inside one, clients other than the master return and
// wait for the call.
void NPCCustomize::RandomizeSkin() {
    const auto& skins = LoadResources::defaultSkinResources();
    auto& random = engine::Random::Shared();
    const int headId = random.Range(0, static_cast<int>(skins.HeadSkin.size()));
    const int bodyId = random.Range(0, static_cast<int>(skins.BodySkin.size()));
    const int handId = random.Range(0, static_cast<int>(skins.HandsSkin.size()));
    const int legId = random.Range(0, static_cast<int>(skins.LegsSkin.size()));
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) {
        ApplySkin(headId, bodyId, handId, legId);
        return;
    }
    if (!rooms->IsMasterClient()) return;
    // The call is buffered, so a player who joins later receives the same four indexes. Their
    // order is head, body, hand, leg, as RandomizeSkinRPC takes them.
    if (auto* view = NetView.Get())
        view->Call("RandomizeSkinRPC", engine::protocol::CallTarget::allBuffered, headId, bodyId, handId, legId);
}

bool NPCCustomize::FromMaster(const engine::CallInfo& info) const {
    if (info.sender == 0) return true;  // offline
    // The server marks whether the sender led the room when it sent the call; a replay keeps that mark, so a
    // skin drawn by a master who has left since still counts.
    return info.fromMaster;
}

// The indexes arrive over the network and are checked against this client's own lists. With 4
// heads, 3 passes while 4 and -1 fail, and one bad index drops the whole skin, leaving the current
// one.
void NPCCustomize::RandomizeSkinRPC(int headId, int bodyId, int handId, int legId, const engine::CallInfo& info) {
    if (!FromMaster(info)) return;
    const auto& skins = LoadResources::defaultSkinResources();
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // number.
    auto within = [](int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; };
    if (!within(headId, skins.HeadSkin.size()) || !within(bodyId, skins.BodySkin.size()) ||
        !within(handId, skins.HandsSkin.size()) || !within(legId, skins.LegsSkin.size()))
        return;
    ApplySkin(headId, bodyId, handId, legId);
}

// Hands come before legs in the parameters but after them in DefaultSkin. The named fields keep
// the two from being swapped.
void NPCCustomize::ApplySkin(int headId, int bodyId, int handId, int legId) {
    SetDefaultSkin({.HeadId = headId, .BodyId = bodyId, .LegsId = legId, .HandsId = handId});
}

void NPCCustomize::ToggleBloodPuddle(bool blood) {
    if (auto* puddle = bloodPuddle.Get()) puddle->SetActive(blood);
}

void NPCCustomize::Describe(engine::Schema<NPCCustomize>& schema) {
    schema.Inherit<SimpleCustomize>();
    // These fields may be left unset: Start looks up a missing npcEquipment on the parents,
    // BotHands searches below the doll for the controller, and the code that uses the animator or
    // the puddle skips a null one.
    schema.Optional("npcEquipment", &NPCCustomize::npcEquipment);
    schema.Optional("animator", &NPCCustomize::animator);
    schema.Optional("botWeaponController", &NPCCustomize::botWeaponController);
    schema.Optional("bloodPuddle", &NPCCustomize::bloodPuddle);
    schema.Optional("availableAnimations", &NPCCustomize::availableAnimations);
    schema.Optional("isRandomSkin", &NPCCustomize::isRandomSkin);
    // The name must equal the string that RandomizeSkin passes to the view.
    schema.Remote("RandomizeSkinRPC", &NPCCustomize::RandomizeSkinRPC);
}

}  // namespace greyfen
