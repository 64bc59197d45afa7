/*
 * Turns live items into stored records and stored records back into live items. On the way out,
 * EquipmentRecordOf is built from the result of ContainerRecordOf, so a worn item and a carried
 * one are stored with the same values. On the way back, RestoreItemFromRecord copies the template
 * and runs the item_restore steps on that copy. Each step tests the item's type and leaves other
 * kinds alone, so the steps can be called for every item without checking first.
 */
#include "inventory/container_records.h"

#include "core/helpers/rounding.h"
#include "core/saves/get_item_from_json.h"
#include "core/saves/item_data_getter.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"

namespace greyfen {
namespace {

// Null for an empty id, and also for an id whose template is not a Module, because the cast then
// fails.
template <class Module>
std::shared_ptr<const Module> ModuleCopy(const std::string& id) {
    if (id.empty()) return nullptr;
    return std::dynamic_pointer_cast<const Module>(ItemDatabase::GetItemCopy(id));
}

bool IsStoredWeapon(const Item& item) {
    return dynamic_cast<const MainWeapon*>(&item) || dynamic_cast<const AdditiveWeapon*>(&item);
}

// The stored value replaces the template's and is not added to it: 30 stored over a template's 20
// gives 30. An entry without a modifier object is passed over and the search goes on; an item with
// no modifier of this kind gains none.
void ReplaceArmor(WearableItem& item, StatType kind, int stored) {
    if (stored == 0) return;  // nothing stored: the template's value stays
    for (auto& mod : item.additiveMods)
        if (mod.statType == kind && mod.modifier) {
            mod.modifier->BaseValue = static_cast<float>(stored);
            mod.modifier->CurrentValue = static_cast<float>(stored);
            return;
        }
}

}  // namespace

std::optional<SessionData::WeaponData> WeaponRecordOf(const Weapon& weapon) {
    // The missing record has a meaning on the way back: ApplyWeapon fills the magazine when it
    // gets none.
    if (!IsStoredWeapon(weapon)) return std::nullopt;
    SessionData::WeaponData record = ItemDataGetter::GetWeaponsData(weapon);
    // IsStoredWeapon has let only two types through, so whatever is not a MainWeapon here is an
    // AdditiveWeapon.
    record.enumId = dynamic_cast<const MainWeapon*>(&weapon) ? static_cast<int>(EquipmentType::MainWeapon)
                                                             : static_cast<int>(EquipmentType::AdditiveWeapon);
    record.IsBroken = false;
    return record;
}

SessionData::ItemData ContainerRecordOf(Item& item, int count) {
    // The getter brings CurrentDurabilityToSave up to date and writes a wearable's own values.
    SessionData::ItemData record = ItemDataGetter::GetItemData(item);
    record.count = count;
    record.IsBroken = false;
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) record.WeaponData = WeaponRecordOf(*weapon);
    // For anything but a wearable these fields are emptied, whatever the getter wrote. A weapon's
    // signature is not lost by this, as ApplyWeapon reads it from WeaponData.
    if (!dynamic_cast<const WearableItem*>(&item)) {
        record.Signature.clear();
        record.PhysArmor = record.ChemArmor = record.RadArmor = record.PsiArmor = record.MaxDurability = 0;
    }
    return record;
}

SessionData::EquipmentData EquipmentRecordOf(Item& item) {
    // The count of 1 goes no further, since nothing below copies it.
    const SessionData::ItemData stored = ContainerRecordOf(item, 1);
    const auto* wearable = dynamic_cast<const WearableItem*>(&item);
    const int kind = wearable ? static_cast<int>(wearable->EquipmentType()) : 0;
    SessionData::EquipmentData record(stored.Id, kind, stored.Durability, stored.RarityType, stored.PhysArmor,
                                      stored.ChemArmor, stored.RadArmor, stored.PsiArmor, stored.MaxDurability,
                                      stored.Signature, stored.WeaponData, stored.DetectorData);
    record.requiredLevel = stored.requiredLevel;
    record.Weight = stored.Weight;
    record.BuyPrice = stored.BuyPrice;
    return record;
}

namespace item_restore {

// A stored 0 is written as it is, unlike a stored armour value, where 0 means that nothing was
// stored.
void ApplyDurability(Item& item, int durability) {
    if (auto* wearable = dynamic_cast<WearableItem*>(&item)) wearable->Durability = static_cast<float>(durability);
}

void ApplyWeapon(Item& item, const SessionData::WeaponData* record) {
    auto* weapon = dynamic_cast<Weapon*>(&item);
    if (!weapon) return;
    if (!record) {
        weapon->Ammo.x = weapon->Ammo.y;
        return;
    }
    // Not limited to Ammo.y, which in a fresh copy is still the template's size. A signed weapon
    // stored with 45 of 45 rounds over a template of 30 would otherwise lose 15; its own size
    // follows further down.
    weapon->Ammo.x = static_cast<float>(record->CurrentAmmo);
    // An empty id sets null, so a module that the template carries does not come back on a weapon
    // stored without one.
    weapon->Sight = ModuleCopy<SightModule>(record->SightID);
    weapon->Launcher = ModuleCopy<LauncherModule>(record->LauncherID);
    weapon->UpdateCurrentModulesSilently();
    // The weapon keeps its present icon when no picture comes out of the stored bytes.
    if (auto icon = WeaponIconFromPng(record->byteSpriteAway, weapon->icon.get())) weapon->icon = std::move(icon);
    // An unsigned weapon stops here and keeps the template's damage, accuracy, magazine size,
    // rarity and full durability.
    if (record->Signature.empty()) return;
    weapon->damage = static_cast<float>(record->Damage);
    weapon->hitPercent = static_cast<float>(record->Accuracy);
    if (weapon->Accuracy) weapon->Accuracy->SetBaseValue(static_cast<float>(record->Accuracy));
    weapon->Signature = record->Signature;
    weapon->Ammo.y = static_cast<float>(record->MaxAmmo);
    item_records::SetRarity(*weapon, record->RarityType);
    weapon->MaxDurability = static_cast<float>(record->MaxDurability);
    weapon->RequiredSkill = static_cast<float>(record->requiredSkillLevel);
}

void ApplyDetector(Item& item, const SessionData::DetectorData* record) {
    if (auto* detector = dynamic_cast<Detector*>(&item)) detector->Charge = record ? record->Charge : 100;
}

void ApplySparePart(Item& item, const SessionData::SparePartData& record, int rarity) {
    auto* part = dynamic_cast<SparePart*>(&item);
    if (!part) return;
    // The origin is appended, so running this step twice on one item would list it twice.
    if (!record.usedItem.empty()) part->used.push_back(record.usedItem);
    part->SparePartItemCategory = record.sparePartItemCategory;
    part->SparePartItemType = record.sparePartItemType;
    item_records::SetRarity(*part, rarity);
}

void ApplyWearable(Item& item, int physArmor, int chemArmor, int radArmor, int psiArmor, const std::string& signature,
                   int rarity, int maxDurability) {
    auto* wearable = dynamic_cast<WearableItem*>(&item);
    if (!wearable) return;
    ReplaceArmor(*wearable, StatType::PhysArmor, physArmor);
    ReplaceArmor(*wearable, StatType::ChemicalArmor, chemArmor);
    ReplaceArmor(*wearable, StatType::RadArmor, radArmor);
    ReplaceArmor(*wearable, StatType::PsiArmor, psiArmor);
    // The armour values above are applied with or without a signature; only what follows depends
    // on it.
    if (signature.empty()) return;
    wearable->Signature = signature;
    item_records::SetRarity(*wearable, rarity);
    wearable->MaxDurability = static_cast<float>(maxDurability);
}

}  // namespace item_restore

std::shared_ptr<Item> RestoreItemFromRecord(const SessionData::ItemData& record) {
    auto item = ItemDatabase::GetItemCopy(record.Id);
    if (!item) return nullptr;
    item_restore::ApplyDurability(*item, record.Durability);
    // An absent record is passed as null, which the weapon step takes as a full magazine and the
    // detector step as a charge of 100.
    item_restore::ApplyWeapon(*item, record.WeaponData ? &*record.WeaponData : nullptr);
    item_restore::ApplyDetector(*item, record.DetectorData ? &*record.DetectorData : nullptr);
    if (record.SparePartData) item_restore::ApplySparePart(*item, *record.SparePartData, record.RarityType);
    item_restore::ApplyWearable(*item, record.PhysArmor, record.ChemArmor, record.RadArmor, record.PsiArmor,
                                record.Signature, record.RarityType, record.MaxDurability);
    // Comes last, so that no step above can overwrite what it sets.
    item_records::ApplySignedValues(*item, item_records::SignedValuesIn(record));
    return item;
}

// Same order as for a container record, but without the spare-part step, as EquipmentRecordOf
// passes on no spare-part record.
std::shared_ptr<Item> RestoreItemFromRecord(const SessionData::EquipmentData& record) {
    auto item = ItemDatabase::GetItemCopy(record.Id);
    if (!item) return nullptr;
    item_restore::ApplyDurability(*item, record.Durability);
    item_restore::ApplyWeapon(*item, record.WeaponData ? &*record.WeaponData : nullptr);
    item_restore::ApplyDetector(*item, record.DetectorData ? &*record.DetectorData : nullptr);
    item_restore::ApplyWearable(*item, record.PhysArmor, record.ChemArmor, record.RadArmor, record.PsiArmor,
                                record.Signature, record.RarityType, record.MaxDurability);
    item_records::ApplySignedValues(*item, item_records::SignedValuesIn(record));
    return item;
}

}  // namespace greyfen
