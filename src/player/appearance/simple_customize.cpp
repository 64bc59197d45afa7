/*
 * Draws a human figure by turning each equipment kind into an ordered list of sprite renderers and
 * then setting or removing sprites by position in that list. A single change arrives through
 * UpdateByEquipmentData, which separates the hands from the places on the body. A whole saved
 * record goes through SetSkinBySessionData, which starts Dress as a task: base skin and worn items
 * first, then LoadWeapon with its pauses, then the hands. The task handle and the weapon parked in
 * handsAfterDressing are shared state: a weapon meant for the hands waits there while the task
 * runs, and starting a new dressing or clearing the doll drops both.
 */
#include "player/appearance/simple_customize.h"

#include "core/helpers/enum_converter.h"
#include "core/saves/get_item_from_json.h"
#include "core/saves/load_resources.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/combat/player_weapon_controller.h"

#include <algorithm>
#include <utility>

namespace greyfen {
namespace {

// Gives null for a negative index or one past the end, so callers test a pointer instead of
// checking ranges. The pointer leads into the list and is valid only as long as the list is.
template <class List>
const auto* At(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

/// The equipment records of a save record, in order; none when it holds no list.
const std::vector<std::optional<SessionData::EquipmentData>>& EquipmentOf(const SessionData& data) {
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<std::optional<SessionData::EquipmentData>> none;
    return data.equipment ? *data.equipment : none;
}

// A renderer that is not set is skipped; a null sprite empties the renderer.
void Show(const engine::Ref<engine::SpriteRenderer>& renderer, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* target = renderer.Get()) target->SetSprite(std::move(sprite));
}

}  // namespace

void SimpleCustomize::OnCreate() {
    if (!NetView) NetView = Owner().GetComponentInParent<engine::NetworkView>();
}

// Without a room service the doll counts as offline.
bool SimpleCustomize::Online() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

std::vector<engine::SpriteRenderer*> SimpleCustomize::GetRenderersByItemType(EquipmentType kind) const {
    std::vector<engine::SpriteRenderer*> found;
    if (IsDisabled) return found;
    auto add = [&](const Renderer& renderer) { found.push_back(renderer.Get()); };
    auto addAll = [&](const std::vector<Renderer>& renderers) {
        for (const auto& renderer : renderers) add(renderer);
    };
    // The limbs always take their two places, so that each piece of a chest or trousers keeps its position.
    auto addPair = [&](const std::vector<Renderer>& renderers) {
        // With one upper and two lower arm renderers a chest gives chest, upper, null, lower,
        // lower: the lower arms stay at positions 3 and 4 although one upper arm is missing.
        for (std::size_t k = 0; k < 2; ++k) add(k < renderers.size() ? renderers[k] : Renderer{});
    };
    switch (kind) {
        case EquipmentType::Helmet:
            add(helmet);
            break;
        case EquipmentType::Chest:
            add(chest);
            addPair(upHandArmor);
            addPair(downHandArmor);
            break;
        case EquipmentType::Pants:
            add(pelvisArmor);
            addPair(upLegArmor);
            addPair(downLegArmor);
            break;
        case EquipmentType::MainWeapon:
            addAll(mainWeapons);
            break;
        case EquipmentType::AdditiveWeapon:
            addAll(additiveWeapons);
            break;
        case EquipmentType::Backpack:
            add(backpack);
            break;
        default:
            break;
    }
    // A renderer that the template leaves out keeps its place as a gap, so that the others keep their positions
    // (a chest's pieces, a weapon slot's id); a kind whose renderers are all left out has none.
    if (std::all_of(found.begin(), found.end(), [](const auto* renderer) { return !renderer; })) found.clear();
    return found;
}

void SimpleCustomize::ClearSkin(int index, std::span<engine::SpriteRenderer* const> renderers) {
    if (renderers.empty()) return;
    if (index == -1) {
        for (auto* renderer : renderers)
            if (renderer) renderer->SetSprite(nullptr);
        return;
    }
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one. An index outside the list, or a gap in it, changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < renderers.size())
        if (auto* renderer = renderers[static_cast<std::size_t>(index)]) renderer->SetSprite(nullptr);
}

void SimpleCustomize::ClearSkin(int index, EquipmentType kind) {
    const auto renderers = GetRenderersByItemType(kind);
    ClearSkin(index, renderers);
}

void SimpleCustomize::ClearSkinRPC(int index, int kind, const engine::CallInfo& info) {
    // Another player's call must not undress this doll, so a call that does not come from the
    // owner is dropped before its arguments are looked at.
    if (!engine::SentByOwner(info)) return;
    EquipmentType type;
    try {
        type = EnumConverter::IntToEnum<EquipmentType>(kind);
    } catch (const std::exception&) {
        return;  // no such kind
    }
    const auto renderers = GetRenderersByItemType(type);
    // Minus one passes and clears the whole kind. With two renderers, indexes 0 and 1 pass, while
    // 2 and -2 are dropped.
    if (index < -1 || (index >= 0 && static_cast<std::size_t>(index) >= renderers.size())) return;
    ClearSkin(index, renderers);
}

void SimpleCustomize::SetDefaultSkin(const SessionData::DefaultSkin& skin) {
    const auto& skins = LoadResources::defaultSkinResources();
    // A stored index outside its list takes the first entry.
    auto pick = [](const auto& list, int index) -> const auto* {
        const auto* chosen = At(list, index);
        // An empty list still gives null here, and the renderer then keeps the sprite it has.
        return chosen ? chosen : At(list, 0);
    };
    if (const auto* sprite = pick(skins.HeadSkin, skin.HeadId)) Show(head, *sprite);
    if (const auto* sprite = pick(skins.BodySkin, skin.BodyId)) Show(body, *sprite);
    const auto* hands = pick(skins.HandsSkin, skin.HandsId);
    // A legs entry is itself a list: its element 0 is drawn on the upper legs and its element 1 on
    // the lower ones.
    const auto* legs = pick(skins.LegsSkin, skin.LegsId);
    // Both limbs of a pair get the same sprite, and each list is checked for its own length, so a
    // doll with a single leg renderer is dressed as far as it goes.
    for (std::size_t k = 0; k < 2; ++k) {
        if (hands && k < upHand.size()) Show(upHand[k], *hands);
        if (!legs) continue;
        if (k < downLeg.size())
            if (const auto* shin = At(*legs, 1)) Show(downLeg[k], *shin);
        if (k < upLeg.size())
            if (const auto* thigh = At(*legs, 0)) Show(upLeg[k], *thigh);
    }
}

void SimpleCustomize::SetSkinBySessionDataRPC(const SessionData::DefaultSkin& skin) { SetDefaultSkin(skin); }

// An item that cannot be worn clears the place it was meant for. A negative index goes on to
// ChangeSkin together with the whole list, which is how Dress puts on all pieces of a worn item.
void SimpleCustomize::DrawItem(const Item& item, EquipmentType kind, int index) {
    auto* wearable = const_cast<WearableItem*>(dynamic_cast<const WearableItem*>(&item));
    const auto renderers = GetRenderersByItemType(kind);
    if (!wearable) {
        ClearSkin(index, renderers);
        return;
    }
    if (renderers.empty()) return;
    // With two main-weapon renderers a third main weapon arrives with index 2 and is not drawn.
    if (index >= 0 && static_cast<std::size_t>(index) >= renderers.size()) return;
    wearable->ChangeSkin(renderers, index);
}

// The hands are drawn by two things, the icon and the weapon object, and both have to go or one
// would remain visible.
void SimpleCustomize::EmptyHands() {
    Show(activeWeapon, nullptr);
    if (auto* controller = currentWeaponController.Get()) controller->TogglePrefabOnline(false);
}

void SimpleCustomize::SetActiveWeaponAlpha(float alpha) {
    auto* hand = activeWeapon.Get();
    if (!hand) return;
    // The colour is read and written back so that only its alpha changes and a tint survives.
    engine::Color color = hand->GetColor();
    color.a = alpha;
    hand->SetColor(color);
}

void SimpleCustomize::SetWeaponSpritesShown(bool shown) {
    // This switches the renderer itself and leaves the alpha alone, so an icon made transparent in
    // favour of the weapon object is still transparent when shown again.
    if (auto* hand = activeWeapon.Get()) hand->SetEnabled(shown);
    if (auto* controller = currentWeaponController.Get()) controller->SetSpritesShown(shown);
}

void SimpleCustomize::UpdateByEquipmentData(const SessionData::EquipmentData& data, int slotId) {
    // An empty id in the hands slot empties the hands whatever kind the record names, so this
    // comes before any look at the kind.
    if (slotId == kHandsSlotId && data.Id.empty()) {
        EmptyHands();
        return;
    }
    // The wearable pointer below leads into this copy, which therefore has to live until the
    // function ends. It is null for an item that is missing or cannot be worn.
    const auto copy = ItemDatabase::GetItemCopy(data.Id);
    const auto* wearable = dynamic_cast<const WearableItem*>(copy.get());
    // The kind is compared as a plain number, since the conversion to the enum further down can
    // throw.
    const bool weaponKind = data.enumId == static_cast<int>(EquipmentType::MainWeapon) ||
                            data.enumId == static_cast<int>(EquipmentType::AdditiveWeapon);
    // Slot id 2 alone does not mean the hands: a record of another kind with that id goes on to
    // the renderers of its own kind.
    if (slotId == kHandsSlotId && weaponKind) {
        if (!wearable) {
            EmptyHands();
            return;
        }
        Show(activeWeapon, wearable->Icon());
        auto* controller = currentWeaponController.Get();
        const auto* view = NetView.Get();
        // The weapon object replaces the icon only outside a room or on the owner's doll, and only
        // when it is enabled. The icon then turns transparent, or the weapon would be drawn twice.
        // Elsewhere the icon is what shows the weapon.
        if (controller && controller->Enabled() && (!Online() || (view && view->IsMine()))) {
            controller->TogglePrefabOnline(true);
            SetActiveWeaponAlpha(0);
        }
        return;
    }
    if (slotId == kHandsSlotId && dynamic_cast<const Detector*>(wearable)) {
        // A detector has no place on the body: the hands show its icon instead of the previous item's.
        if (auto* controller = currentWeaponController.Get()) controller->TogglePrefabOnline(false);
        Show(activeWeapon, wearable->Icon());
        SetActiveWeaponAlpha(1);
        return;
    }
    EquipmentType kind;
    try {
        kind = EnumConverter::IntToEnum<EquipmentType>(data.enumId);
    } catch (const std::exception&) {
        return;  // a record of no kind draws nothing
    }
    if (wearable)
        DrawItem(*wearable, kind, slotId);
    else
        ClearSkin(slotId, kind);
    // On another player's doll the icon stands for the weapon object, so it is made opaque again.
    const auto* view = NetView.Get();
    if (view && !view->IsMine()) SetActiveWeaponAlpha(1);
}

void SimpleCustomize::SetSkinBySessionData(const SessionData& data) {
    // A dressing still under way is stopped, or its remaining weapons would be drawn over the new
    // record. The parked weapon belongs to the old record and goes too, so SetActiveWeaponToDoll
    // has to be called after this method, not before.
    StopRoutine(dressing);
    handsAfterDressing.reset();
    dressing = StartTask(Dress(data));
}

// The record is taken by value: the task goes on after the caller has returned, and its loop holds
// references into the record.
engine::Task<> SimpleCustomize::Dress(SessionData data) {
    SetDefaultSkin(data.defaultSkin);
    // What is worn goes on at once: the weapons below take a pause each, and a window that shows the doll
    // would otherwise show it bare-headed for as long.
    for (const auto& record : EquipmentOf(data)) {
        if (!record) continue;
        const auto item = ItemDatabase::GetItemReference(record->Id);
        if (!item || dynamic_cast<const Weapon*>(item.get())) continue;
        const auto* wearable = dynamic_cast<const WearableItem*>(item.get());
        if (!wearable) continue;
        DrawItem(*wearable, wearable->EquipmentType(), -1);
    }
    // The hands wait for the weapons on the body, so that they are drawn last.
    co_await LoadWeapon(data);
    if (activeWeapon) {
        const auto item = data.activeWeapon ? ItemDatabase::GetItemReference(data.activeWeapon->Id) : nullptr;
        // A record without an active weapon empties the in-hand icon.
        Show(activeWeapon, item ? item->Icon() : nullptr);
    }
    // The parked weapon wins over the record's active one, which was just drawn. It is taken out
    // of the field as it is used, so it cannot show up again after a later dressing.
    if (const auto weapon = std::exchange(handsAfterDressing, nullptr)) ShowInHands(*weapon);
}

engine::Task<> SimpleCustomize::LoadWeapon(SessionData data) {
    int mainCount = 0;
    int additiveCount = 0;
    for (const auto& record : EquipmentOf(data)) {
        if (!record) continue;
        // A copy is taken because its icon may be replaced below.
        const auto copy = std::dynamic_pointer_cast<Weapon>(ItemDatabase::GetItemCopy(record->Id));
        if (!copy) continue;
        if (record->WeaponData) {
            // When the saved picture gives no icon, the copy keeps its own.
            if (auto icon = WeaponIconFromPng(record->WeaponData->byteSpriteAway, copy->icon.get()))
                copy->icon = std::move(icon);
            if (dynamic_cast<const MainWeapon*>(copy.get())) {
                // Each kind counts its own places: main, additive, main are drawn at main 0,
                // additive 0 and main 1. A weapon without weapon data is not drawn and uses up no
                // place.
                DrawItem(*copy, EquipmentType::MainWeapon, mainCount++);
            } else {
                DrawItem(*copy, EquipmentType::AdditiveWeapon, additiveCount++);
            }
        }
        // Only weapons reach this pause, and the last one does too: three weapons take about 300
        // ms before the hands are drawn.
        co_await engine::Milliseconds(kWeaponLoadPauseMs);
    }
}

void SimpleCustomize::SetActiveWeaponToDoll(const SessionData* data) {
    if (!data) return;
    for (const auto& record : EquipmentOf(*data)) {
        if (!record) continue;
        const auto item = ItemDatabase::GetItemReference(record->Id);
        if (!dynamic_cast<const MainWeapon*>(item.get())) continue;
        // While the doll is still being dressed, its weapons and hands are drawn after this call: the weapon
        // moves into the hands once the dressing is done, or the dressing would undo it.
        if (dressing.Running()) {
            handsAfterDressing = item;
        } else {
            ShowInHands(*item);
        }
        // Only the first main weapon moves; later ones stay on the body.
        return;
    }
}

void SimpleCustomize::ShowInHands(const Item& weapon) {
    // LoadWeapon draws its first main weapon at position 0, so that is the place to empty when the
    // weapon moves into the hands.
    ClearSkin(0, EquipmentType::MainWeapon);
    Show(activeWeapon, weapon.Icon());
}

// Additive weapons do not count, and a missing record wears nothing.
bool SimpleCustomize::HasWeapon(const SessionData* data) {
    if (!data) return false;
    for (const auto& record : EquipmentOf(*data))
        if (record && dynamic_cast<const MainWeapon*>(ItemDatabase::GetItemReference(record->Id).get())) return true;
    return false;
}

void SimpleCustomize::ClearAllItems() {
    // The task is stopped before anything is cleared, or it would wake from its pause and draw
    // further weapons on the emptied doll. The base skin stays.
    StopRoutine(dressing);
    handsAfterDressing.reset();
    for (auto kind : {EquipmentType::Helmet, EquipmentType::Chest, EquipmentType::Pants, EquipmentType::MainWeapon,
                      EquipmentType::AdditiveWeapon, EquipmentType::Backpack})
        ClearSkin(-1, kind);
    EmptyHands();
}

// Every field is optional, so a doll may lack any renderer and the drawing code has to accept
// unset references. The remote call is registered under its name as text, and renaming the method
// alone does not change that name.
void SimpleCustomize::Describe(engine::Schema<SimpleCustomize>& schema) {
    schema.Optional("NetView", &SimpleCustomize::NetView);
    schema.Optional("helmet", &SimpleCustomize::helmet);
    schema.Optional("chest", &SimpleCustomize::chest);
    schema.Optional("upHandArmor", &SimpleCustomize::upHandArmor);
    schema.Optional("downHandArmor", &SimpleCustomize::downHandArmor);
    schema.Optional("pelvisArmor", &SimpleCustomize::pelvisArmor);
    schema.Optional("upLegArmor", &SimpleCustomize::upLegArmor);
    schema.Optional("downLegArmor", &SimpleCustomize::downLegArmor);
    schema.Optional("mainWeapons", &SimpleCustomize::mainWeapons);
    schema.Optional("additiveWeapons", &SimpleCustomize::additiveWeapons);
    schema.Optional("activeWeapon", &SimpleCustomize::activeWeapon);
    schema.Optional("currentWeaponController", &SimpleCustomize::currentWeaponController);
    schema.Optional("backpack", &SimpleCustomize::backpack);
    schema.Optional("head", &SimpleCustomize::head);
    schema.Optional("body", &SimpleCustomize::body);
    schema.Optional("upHand", &SimpleCustomize::upHand);
    schema.Optional("downHand", &SimpleCustomize::downHand);
    schema.Optional("upLeg", &SimpleCustomize::upLeg);
    schema.Optional("downLeg", &SimpleCustomize::downLeg);
    schema.Optional("IsDisabled", &SimpleCustomize::IsDisabled);
    schema.Remote("ClearSkinRPC", &SimpleCustomize::ClearSkinRPC);
}

}  // namespace greyfen
