/*
 * Dresses a character doll from a stored record and puts its main weapon in its hands. A doll with
 * a SimpleCustomize leaves the clothing to it; for other dolls the sprite renderers are found by
 * the names of their objects and set directly. Dress comes first, as it empties the hands and the
 * worn pieces, then ShowWeapon fills the hands, and HangRigBehind can then sort the rig that was
 * made. Nothing is kept here between calls: the state lives in the doll's own objects.
 */
#include "ui/menu/card_doll.h"

#include "core/saves/load_resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/appearance/simple_customize.h"
#include "player/weapon_views/doll_weapon_controller.h"
#include "player/weapon_views/weapon_prefab.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace greyfen {
namespace {

/// The renderers of a worn kind, by the names of the doll's pieces.
std::vector<std::string_view> PiecesOf(EquipmentType kind) {
    // For the weapon kinds the order matters: the position in the list is the slot that Dress
    // counts up to.
    switch (kind) {
        case EquipmentType::Helmet:
            return {"Helmet"};
        case EquipmentType::Chest:
            return {"Chest", "UpHandArmor0", "UpHandArmor1", "DownHandArmor0", "DownHandArmor1"};
        case EquipmentType::Pants:
            return {"PelvisArmor", "UpLegArmor0", "UpLegArmor1", "DownLegArmor0", "DownLegArmor1"};
        case EquipmentType::MainWeapon:
            return {"MainWeapon0", "MainWeapon1"};
        case EquipmentType::AdditiveWeapon:
            return {"AdditiveWeapon0", "AdditiveWeapon1"};
        case EquipmentType::Backpack:
            return {"Backpack"};
        default:
            return {};
    }
}

// Searches depth first below the doll, whose own name is not tested. A child that has the name but
// no renderer does not end the search: its children and later siblings are still tried.
engine::SpriteRenderer* Piece(engine::SceneObject& doll, std::string_view name) {
    for (std::size_t i = 0; i < doll.ChildCount(); ++i) {
        engine::SceneObject& child = doll.Child(i);
        if (child.Name() == name)
            if (auto* renderer = child.GetComponent<engine::SpriteRenderer>()) return renderer;
        if (auto* found = Piece(child, name)) return found;
    }
    return nullptr;
}

std::vector<engine::SpriteRenderer*> Renderers(engine::SceneObject& doll, EquipmentType kind) {
    std::vector<engine::SpriteRenderer*> renderers;
    for (std::string_view name : PiecesOf(kind)) renderers.push_back(Piece(doll, name));
    // Pieces that this doll lacks drop out, so callers need no null checks, and an empty result
    // means the kind cannot be shown.
    std::erase(renderers, nullptr);
    return renderers;
}

void Put(engine::SceneObject& doll, std::string_view name, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* renderer = Piece(doll, name)) renderer->SetSprite(std::move(sprite));
}

/// An entry of a skin list; a stored index outside it takes the first entry.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    // With three entries, a stored 7 or -1 becomes 0. The size is cast to int so that the
    // comparison stays signed.
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return &list[static_cast<std::size_t>(index)];
}

void ApplyBaseSkin(engine::SceneObject& doll, const SessionData::DefaultSkin& skin) {
    const auto& skins = LoadResources::defaultSkinResources();
    if (const auto* head = Entry(skins.HeadSkin, skin.HeadId)) Put(doll, "Head", *head);
    if (const auto* body = Entry(skins.BodySkin, skin.BodyId)) Put(doll, "Body", *body);
    const auto* hands = Entry(skins.HandsSkin, skin.HandsId);
    const auto* legs = Entry(skins.LegsSkin, skin.LegsId);
    // Both sides share one hands sprite, while a legs entry is itself a list: its first sprite is
    // the upper leg and its second the lower. A shorter list leaves the remaining pieces as they
    // are.
    for (std::string_view side : {"0", "1"}) {
        if (hands) Put(doll, std::string("UpHand") + std::string(side), *hands);
        if (legs && !legs->empty()) Put(doll, std::string("UpLeg") + std::string(side), (*legs)[0]);
        if (legs && legs->size() > 1) Put(doll, std::string("DownLeg") + std::string(side), (*legs)[1]);
    }
}

// The first main weapon in the order of the equipment list, or null without a record, equipment or
// such an item. ShowWeapon, HasWeapon and WeaponIsMelee all ask here, so they agree on which
// weapon is meant.
std::shared_ptr<const Weapon> FirstMainWeapon(const SessionData* record) {
    if (!record || !record->equipment) return nullptr;
    for (const auto& entry : *record->equipment) {
        if (!entry) continue;
        auto item = ItemDatabase::GetItemReference(entry->Id);
        if (auto weapon = std::dynamic_pointer_cast<const MainWeapon>(item)) return weapon;
    }
    return nullptr;
}

SimpleCustomize* Customize(engine::SceneObject& doll) { return doll.GetComponentInChildren<SimpleCustomize>(true); }

DollWeaponController* HandsRig(engine::SceneObject& doll) {
    return doll.GetComponentInChildren<DollWeaponController>(true);
}

/// Puts the rig of the record's weapon into the hands, where the doll has a place for one; true when a rig was
/// made (the flat icon in the hands then stays hidden behind it).
bool ShowRig(engine::SceneObject& doll, const SessionData* record) {
    DollWeaponController* hands = HandsRig(doll);
    if (!hands) return false;
    // Remembered so that a rig left from an earlier call is not taken for a new one: only a
    // reference that is set and has changed counts as made, and otherwise the weapon object is
    // hidden.
    const engine::Ref<WeaponPrefab> before = hands->WeaponPrefab;
    hands->SetCurrentWeapon(record);
    const bool made = hands->WeaponPrefab && !(hands->WeaponPrefab == before);
    hands->ShowWeaponObject(made);
    return made;
}

}  // namespace

void CardDoll::Dress(engine::SceneObject& doll, const SessionData* record) {
    // Done before the two ways part, so that a rig from the previous record is hidden on either
    // kind of doll, even when there is no record.
    if (DollWeaponController* hands = HandsRig(doll)) hands->ShowWeaponObject(false);
    if (SimpleCustomize* customize = Customize(doll)) {
        customize->ClearAllItems();
        if (record) customize->SetSkinBySessionData(*record);
        return;
    }
    // Every worn piece is emptied first, since the loop below touches only kinds that the record
    // has. Without a record the doll ends up unequipped, with its head, body and limb sprites
    // unchanged.
    for (EquipmentType kind : {EquipmentType::Helmet, EquipmentType::Chest, EquipmentType::Pants,
                               EquipmentType::MainWeapon, EquipmentType::AdditiveWeapon, EquipmentType::Backpack})
        for (auto* renderer : Renderers(doll, kind)) renderer->SetSprite(nullptr);
    Put(doll, "ActiveWeapon", nullptr);
    if (!record) return;
    ApplyBaseSkin(doll, record->defaultSkin);
    if (!record->equipment) return;
    int mainWeapons = 0, additiveWeapons = 0;
    for (const auto& entry : *record->equipment) {
        if (!entry) continue;
        const auto item = std::dynamic_pointer_cast<WearableItem>(ItemDatabase::GetItemCopy(entry->Id));
        if (!item) continue;  // an item the game no longer has
        const EquipmentType kind = item->EquipmentType();
        const auto renderers = Renderers(doll, kind);
        if (renderers.empty()) continue;
        // Only weapons are numbered; other kinds pass -1 to ChangeSkin. The signed cast below lets
        // -1 through, where an unsigned comparison would skip all armour. With two main weapon
        // pieces, the first two weapons get 0 and 1, and a third gets 2 and is left out.
        int index = -1;
        if (kind == EquipmentType::MainWeapon) index = mainWeapons++;
        if (kind == EquipmentType::AdditiveWeapon) index = additiveWeapons++;
        if (index >= static_cast<int>(renderers.size())) continue;
        item->ChangeSkin(renderers, index);
    }
}

void CardDoll::ShowWeapon(engine::SceneObject& doll, const SessionData* record) {
    if (SimpleCustomize* customize = Customize(doll)) {
        customize->SetActiveWeaponToDoll(record);
        // The flat icon is made transparent rather than removed when a rig stands in for it.
        customize->SetActiveWeaponAlpha(ShowRig(doll, record) ? 0.0f : 1.0f);
        return;
    }
    const auto weapon = FirstMainWeapon(record);
    // With no main weapon the hands stay as Dress left them.
    if (!weapon) return;
    const auto carried = Renderers(doll, EquipmentType::MainWeapon);
    // The weapon moves from its carried place to the hands; Dress put the first main weapon in the
    // first slot, so leaving that sprite would show it twice.
    if (!carried.empty()) carried.front()->SetSprite(nullptr);
    Put(doll, "ActiveWeapon", ShowRig(doll, record) ? nullptr : weapon->GetIcon());
}

engine::SpriteRenderer* CardDoll::HandsRenderer(engine::SceneObject& doll) {
    if (SimpleCustomize* customize = Customize(doll)) return customize->activeWeapon.Get();
    return Piece(doll, "ActiveWeapon");
}

// Shifts all the rig's renderers by one amount, so their order among themselves is kept and the
// frontmost lands exactly on the given order. With orders 3, 5 and 7 and a target of 10, they
// become 6, 8 and 10. Without a rig nothing happens.
void CardDoll::HangRigBehind(engine::SceneObject& doll, int order) {
    DollWeaponController* hands = HandsRig(doll);
    WeaponPrefab* rig = hands ? hands->WeaponPrefab.Get() : nullptr;
    if (!rig) return;
    const auto renderers = rig->Owner().GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (renderers.empty()) return;
    // Starts from a real renderer rather than 0, so that a rig with only negative orders is
    // measured correctly.
    int front = renderers.front()->OrderInLayer();
    for (const auto* renderer : renderers) front = std::max(front, renderer->OrderInLayer());
    for (auto* renderer : renderers) renderer->SetOrderInLayer(renderer->OrderInLayer() - front + order);
}

bool CardDoll::HasWeapon(const SessionData* record) { return FirstMainWeapon(record) != nullptr; }

bool CardDoll::WeaponIsMelee(const SessionData* record) {
    const auto weapon = FirstMainWeapon(record);
    // False also when the record has no main weapon, so HasWeapon is needed to tell that from a
    // ranged one.
    return weapon && weapon->WeaponType == WeaponType::Melee;
}

}  // namespace greyfen
