/*
 * Dresses a player character's doll from equipment events, moves the active item into the hands
 * and shares the base skin with the room. Equipment events pass the DrivenHere check, then reach
 * UpdatePlayerEquipment for the body or the WeaponChange routine for the hands. Other clients'
 * copies take their skin from the JSON that SendChangeRPC sends and UpdateBySkinRPC reads. The
 * followed reference ties it together: Follow sets it, the handlers read the active and previous
 * slots through it, and OnDestroy uses it to detach.
 */
#include "player/appearance/character_customize.h"

#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/combat/player_weapon_controller.h"
#include "player/spawn/player_factory.h"
#include "player/weapon_views/weapon_controller.h"

#include <nlohmann/json.hpp>

namespace greyfen {
namespace {

/// The four indexes of a base skin's JSON, when each is a whole number that its list holds.
std::optional<SessionData::DefaultSkin> ReadSkin(const std::string& text) {
    // With exceptions off, malformed text parses to a discarded value, which is no object, so it
    // ends here as nullopt.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    const auto& lists = LoadResources::defaultSkinResources();
    auto index = [&](const char* key, std::size_t count) -> std::optional<int> {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number_integer()) return std::nullopt;
        const auto value = found->get<long long>();
        // The range is checked before narrowing to int, since a large number could otherwise wrap
        // into a valid index. With 5 entries in the list, 0 to 4 pass, while 5 and -1 are refused.
        if (value < 0 || static_cast<unsigned long long>(value) >= count) return std::nullopt;
        return static_cast<int>(value);
    };
    const auto head = index("HeadId", lists.HeadSkin.size());
    const auto body = index("BodyId", lists.BodySkin.size());
    const auto legs = index("LegsId", lists.LegsSkin.size());
    const auto hands = index("HandsId", lists.HandsSkin.size());
    if (!head || !body || !legs || !hands) return std::nullopt;
    // The values are matched by position: head, body, legs, hands.
    return SessionData::DefaultSkin{*head, *body, *legs, *hands};
}

}  // namespace

// The asset store is kept for LoadWeaponPrefabs, which Start calls later. Either service may be
// null, and Init and its handlers allow for that.
void CharacterCustomize::Inject(engine::Container& context) {
    assets = context.TryResolve<engine::AssetStore>();
    Init(context.TryResolve<CharacterEquipment>(), context.TryResolve<PlayerFactory>());
}

// Each Remove before its Add keeps one listener per event when Init runs again, so a created
// character is not handled twice. The removal does not depend on which factory was passed, because
// the events belong to the class.
void CharacterCustomize::Init(CharacterEquipment* equipment, PlayerFactory* factory) {
    characterEquipment = equipment;
    playerFactory = factory;
    if (equipment) Follow(*equipment);
    PlayerFactory::OnCharacterDestroyed.Remove(this, &CharacterCustomize::OnCharacterDestroy);
    PlayerFactory::OnCharacterCreated.Remove(this, &CharacterCustomize::OnCharacterCreate);
    PlayerFactory::OnCharacterDestroyed.Add(this, &CharacterCustomize::OnCharacterDestroy);
    PlayerFactory::OnCharacterCreated.Add(this, &CharacterCustomize::OnCharacterCreate);
}

// The factory's events are static and outlive the doll, so a listener left behind would be called
// on a destroyed object.
void CharacterCustomize::OnDestroy() {
    PlayerFactory::OnCharacterDestroyed.Remove(this, &CharacterCustomize::OnCharacterDestroy);
    PlayerFactory::OnCharacterCreated.Remove(this, &CharacterCustomize::OnCharacterCreate);
    if (auto* equipment = followed.Get()) Unfollow(*equipment);
}

void CharacterCustomize::Follow(CharacterEquipment& equipment) {
    Unfollow(equipment);  // one listener a doll, however often it is asked
    equipment.OnActiveItemChanged.Add(this, &CharacterCustomize::OnActiveItemChanged);
    equipment.OnEquipmentChanged.Add(this, &CharacterCustomize::OnEquipmentChanged);
    followed = &equipment;
}

void CharacterCustomize::Unfollow(CharacterEquipment& equipment) {
    equipment.OnActiveItemChanged.Remove(this, &CharacterCustomize::OnActiveItemChanged);
    equipment.OnEquipmentChanged.Remove(this, &CharacterCustomize::OnEquipmentChanged);
}

// NetView may still be empty before Start, so the view is then looked up on the parents without
// being stored. Online, a doll with no view at all counts as driven here.
bool CharacterCustomize::DrivenHere() const {
    if (!Online()) return true;
    const engine::NetworkView* view = NetView ? NetView.Get() : Owner().GetComponentInParent<engine::NetworkView>();
    return !view || view->IsMine();
}

void CharacterCustomize::OnEquipmentChanged(EquipmentSlot* slot) {
    if (DrivenHere()) UpdatePlayerEquipment(slot);
}

void CharacterCustomize::OnActiveItemChanged(EquipmentSlot* slot) {
    // The scene's equipment is this player's: the copy of another player's character dresses from what its owner
    // sends, never from it.
    if (!DrivenHere()) return;
    auto* equipment = followed.Get();
    OnPlayerWeaponChanged(slot, equipment ? equipment->previousEquipmentSlot() : nullptr);
}

// Two dolls can be involved: the one that listens takes the session's skin, while the one found
// below the new character starts following the equipment.
void CharacterCustomize::OnCharacterCreate(Character* character) {
    if (!character) return;
    if (const auto record = LoadResources::CurrentSessionData(); record && DrivenHere())
        SetDefaultSkin(record->defaultSkin);
    auto* doll = character->Owner().GetComponentInChildren<CharacterCustomize>(true);
    auto* equipment = characterEquipment.Get();
    if (doll && equipment) doll->Follow(*equipment);
}

// Only the destroyed character's own doll is detached; other listening dolls keep following.
void CharacterCustomize::OnCharacterDestroy(Character* character) {
    if (!character) return;
    auto* doll = character->Owner().GetComponentInChildren<CharacterCustomize>(true);
    if (!doll) return;
    if (auto* equipment = doll->followed.Get()) doll->Unfollow(*equipment);
}

void CharacterCustomize::Start() {
    // Started before the early return below, so the silent first second ends even for a doll
    // without a view.
    StartRoutine(ClearStart());
    if (!NetView) NetView = Owner().GetComponentInParent<engine::NetworkView>();
    if (Online()) {
        // WeaponChange also stops when online without a view, so the weapon objects would not be
        // used in that state.
        if (!NetView) return;
        if (NetView->IsMine()) SendChangeRPC();
    }
    LoadWeaponPrefabs();
}

engine::Routine CharacterCustomize::ClearStart() {
    co_await engine::Seconds(1);
    isStart = false;
}

// Without an asset store the list stays empty, and WeaponChange then draws each weapon as its
// icon.
void CharacterCustomize::LoadWeaponPrefabs() {
    weaponPrefabs.clear();
    if (assets) weaponPrefabs = WeaponController::LoadWeaponPrefabs(*assets, kWeaponPrefabsFolder);
}

void CharacterCustomize::UpdatePlayerEquipment(EquipmentSlot* slot) {
    if (!slot) return;
    // An empty slot and an item that is not wearable both give null here, and both clear the
    // slot's picture from the body.
    const auto* wearable = dynamic_cast<const WearableItem*>(slot->GetItem().get());
    if (!wearable) {
        ClearSkin(slot->id, slot->equipmentType);
        return;
    }
    const auto* equipment = followed.Get();
    // Returning here also skips the sound. WeaponChange passes the previous slot through this
    // check, so its item goes back on the body only once that slot is no longer the active one.
    if (equipment && equipment->activeWeaponSlot() == slot) return;  // drawn in the hands
    DrawItem(*wearable, slot->equipmentType, slot->id);
    if (!isStart) SoundManager::PlaySoundNotSync(dynamic_cast<const Weapon*>(wearable) ? "BoltSound" : "ZipSound");
}

// The earlier change is stopped first, so two routines never work on the hands at once. On an
// inactive object no new routine is started.
void CharacterCustomize::OnPlayerWeaponChanged(EquipmentSlot* slot, EquipmentSlot* previousSlot) {
    StopRoutine(currentRoutine);
    if (Owner().ActiveInHierarchy()) currentRoutine = StartRoutine(WeaponChange(slot, previousSlot));
}

// Works in a fixed order: the previous item returns to the body, the hands take the new one, and
// last the new item's picture is cleared from the body. The waits for the next frame come after
// all the changes, so each change is made in one go.
engine::Routine CharacterCustomize::WeaponChange(EquipmentSlot* slot, EquipmentSlot* previousSlot) {
    Character* local = PlayerFactory::LocalCharacter();
    auto* controller = currentWeaponController.Get();
    const bool online = Online();
    // Offline a character has no network view, and its weapon still moves into the hands.
    if (!activeWeapon || !local || !controller || (online && !NetView)) co_return;
    if (previousSlot) {
        if (online) local->SendChangeRPC(previousSlot, previousSlot->id);
        UpdatePlayerEquipment(previousSlot);
    }
    // Nothing to hold: the picture is removed and made transparent, and the weapon object is
    // switched off as well.
    if (!slot || !slot->HasItem()) {
        activeWeapon->SetSprite(nullptr);
        SetActiveWeaponAlpha(0);
        controller->TogglePrefabOnline(false);
        co_await engine::NextFrame();
        co_return;
    }
    const auto item = slot->GetItem();
    const bool detector = dynamic_cast<const Detector*>(item.get()) != nullptr;
    if (detector) {
        controller->TogglePrefabOnline(false);
        SetActiveWeaponAlpha(1);
    }
    // The icon is set even when a weapon object will be shown; the alpha decides whether it is
    // seen.
    activeWeapon->SetSprite(item->Icon());
    if (controller->Enabled()) {
        if (detector) {
            SetActiveWeaponAlpha(1);
        } else if (online) {
            controller->TogglePrefabOnline(true);
            SetActiveWeaponAlpha(0);
        }
    }
    std::shared_ptr<const engine::Template> prefab;
    for (const auto& candidate : weaponPrefabs)
        if (candidate && candidate->tree.value("name", std::string()) == item->itemName) {
            prefab = candidate;
            break;
        }
    // This choice has the last word on the alpha. For example, an online weapon without a matching
    // template gets alpha 0 above and 1 here, so its icon shows.
    if (!detector && prefab) {
        SetActiveWeaponAlpha(0);
        controller->SwapCurrentWeapon(prefab, item);
    } else {
        // A detector, or a weapon without an object of its own, is drawn as its icon in the hands.
        SetActiveWeaponAlpha(1);
    }
    // Online, the call to the room takes the place of the local ClearSkin. The equipment type
    // travels as an int.
    if (online)
        NetView->Call("ClearSkinRPC", engine::protocol::CallTarget::all, slot->id,
                      static_cast<int>(slot->equipmentType));
    else
        ClearSkin(slot->id, slot->equipmentType);
    co_await engine::NextFrame();
}

// The keys must match those ReadSkin looks up, for example
// {"HeadId":2,"BodyId":0,"LegsId":1,"HandsId":3}. Without a local character, a session record or a
// view, nothing is sent.
void CharacterCustomize::SendChangeRPC() {
    const Character* local = PlayerFactory::LocalCharacter();
    const auto record = LoadResources::CurrentSessionData();
    if (!local || !record || !NetView) return;
    const auto& skin = record->defaultSkin;
    const nlohmann::ordered_json json = {
        {"HeadId", skin.HeadId}, {"BodyId", skin.BodyId}, {"LegsId", skin.LegsId}, {"HandsId", skin.HandsId}};
    NetView->CallSuperseding("UpdateBySkinRPC", json.dump());
}

// A call from a sender other than the owner is dropped. If one index is missing or out of range,
// the whole skin is refused and the current one stays.
void CharacterCustomize::UpdateBySkinRPC(const std::string& data, const engine::CallInfo& info) {
    if (!engine::SentByOwner(info)) return;
    if (const auto skin = ReadSkin(data)) SetSkinBySessionDataRPC(*skin);
}

void CharacterCustomize::Describe(engine::Schema<CharacterCustomize>& schema) {
    schema.Inherit<SimpleCustomize>();
    // The name must equal the string that SendChangeRPC passes to the view.
    schema.Remote("UpdateBySkinRPC", &CharacterCustomize::UpdateBySkinRPC);
}

}  // namespace greyfen
