/*
 * Translates between live items and the records that saves and containers use. Writing copies an
 * item's state into a record; reading takes a template copy by id and lays the record over it,
 * ending in null when the JSON, the id or the rarity is unusable. The helpers in item_records
 * serve both directions: armour is carried for wearables in general, while level, weight and price
 * are carried for signed wearables that are not weapons. Weapons are written by a function of
 * their own, with their modules and icon.
 */
#include "core/saves/item_data_getter.h"

#include "core/helpers/rounding.h"
#include "core/saves/get_item_from_json.h"
#include "engine/services/log.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"

#include <cmath>
#include "model/items/wearable_item.h"
#include "model/stats/stat_modifier.h"

namespace greyfen {
namespace item_records {
namespace {

// The first modifier of a kind stands for that kind in both reading and replacing; later ones are
// neither stored nor changed. The pointer belongs to the item and must not outlive its modifier.
StatsSystem::StatModifier* FirstOfKind(const WearableItem& item, StatType kind) {
    for (const auto& mod : item.additiveMods)
        if (mod.statType == kind && mod.modifier) return mod.modifier.get();
    return nullptr;
}

// A kind without a modifier gives 0, the same value that ReplaceArmor takes as nothing stored.
int BaseOf(const WearableItem& item, StatType kind) {
    const auto* modifier = FirstOfKind(item, kind);
    return modifier ? TruncateToInt(modifier->BaseValue) : 0;
}

void ReplaceArmor(WearableItem& item, StatType kind, int stored) {
    auto* modifier = FirstOfKind(item, kind);
    if (!modifier || stored == 0) return;  // 0 is "none stored": the template's value stays
    // Both values are set, or the current one would keep the template's figure.
    modifier->BaseValue = static_cast<float>(stored);
    modifier->CurrentValue = static_cast<float>(stored);
}

}  // namespace

template <class Record>
std::optional<Record> Read(std::string_view json, std::string_view caller) {
    try {
        return RecordFromJson<Record>(json);
    } catch (const std::exception& error) {
        engine::Log::Warning("[{}] Not an item record: {}", caller, error.what());
        return std::nullopt;
    }
}

// The body of Read is in this source file, so a record type used from another one needs an
// instantiation here; without it the program does not link.
template std::optional<SessionData::ItemData> Read(std::string_view, std::string_view);
template std::optional<SessionData::WeaponData> Read(std::string_view, std::string_view);

Armor ArmorOf(const WearableItem& item) {
    return {BaseOf(item, StatType::PhysArmor), BaseOf(item, StatType::ChemicalArmor), BaseOf(item, StatType::RadArmor),
            BaseOf(item, StatType::PsiArmor)};
}

// The range is tested before the cast, both ends included, so no number outside it reaches the
// enum. On refusal the item keeps the rarity it had.
bool SetRarity(Item& item, int rarity) {
    if (rarity < static_cast<int>(RarityConfig::RarityType::Common) ||
        rarity > static_cast<int>(RarityConfig::RarityType::Modified)) {
        engine::Log::Warning("[ItemDataGetter] {} with rarity {}, which is none", item.ID(), rarity);
        return false;
    }
    item.rarityType = static_cast<RarityConfig::RarityType>(rarity);
    return true;
}

// With PhysArmor 30, ChemArmor 0 and no signature, the first armour becomes 30, the second keeps
// the template's value, and the result is true. False means a rarity out of range; the armour has
// been changed by then, so the callers drop the item.
bool ApplyWearableRecord(WearableItem& item, const SessionData::ItemData& record) {
    ReplaceArmor(item, StatType::PhysArmor, record.PhysArmor);
    ReplaceArmor(item, StatType::ChemicalArmor, record.ChemArmor);
    ReplaceArmor(item, StatType::RadArmor, record.RadArmor);
    ReplaceArmor(item, StatType::PsiArmor, record.PsiArmor);
    if (record.Signature.empty()) return true;
    if (!SetRarity(item, record.RarityType)) return false;
    // Must be set before ApplySignedValues, which leaves an item without a signature untouched.
    item.Signature = record.Signature;
    item.MaxDurability = static_cast<float>(record.MaxDurability);
    ApplySignedValues(item, SignedValuesIn(record));
    return true;
}

// Weapons, unsigned wearables and other items give an empty set. Their record fields then stay
// unset, and the template's values hold when the item is read back.
SignedValues SignedValuesOf(const Item& item) {
    const auto* wearable = dynamic_cast<const WearableItem*>(&item);
    if (!wearable || wearable->Signature.empty() || dynamic_cast<const Weapon*>(&item)) return {};
    return {wearable->requiredLevel, wearable->Weight, wearable->BuyPrice};
}

// Tests the same conditions as SignedValuesOf, so what one leaves out the other does not apply; a
// change to either needs the same change in the other. Each value is optional by itself, and one
// that is absent keeps the template's.
void ApplySignedValues(Item& item, const SignedValues& values) {
    auto* wearable = dynamic_cast<WearableItem*>(&item);
    if (!wearable || wearable->Signature.empty() || dynamic_cast<const Weapon*>(&item)) return;
    if (values.requiredLevel) wearable->requiredLevel = *values.requiredLevel;
    // A weight or price that is no number keeps the template's.
    if (values.weight && std::isfinite(*values.weight) && *values.weight >= 0) wearable->Weight = *values.weight;
    // A price of 0 is accepted; a negative one keeps the template's.
    if (values.buyPrice && *values.buyPrice >= 0) wearable->BuyPrice = *values.buyPrice;
}

}  // namespace item_records

using item_records::ApplyWearableRecord;
using item_records::ArmorOf;

SessionData::WeaponData ItemDataGetter::GetWeaponsData(const Weapon& weapon) {
    SessionData::WeaponData record;
    record.Id = weapon.ID();
    // No module is written as an empty id, which GetWeaponByJson turns back into an empty mount.
    record.SightID = weapon.Sight ? weapon.Sight->ID() : "";
    record.LauncherID = weapon.Launcher ? weapon.Launcher->ID() : "";
    record.enumId = static_cast<int>(weapon.EquipmentType());
    record.CurrentAmmo = TruncateToInt(weapon.Ammo.x);
    record.byteSpriteAway = WeaponIconPng(weapon.Icon().get());
    record.Durability = TruncateToInt(weapon.Durability);
    // The damage, accuracy, maximums, rarity and required skill are written for unsigned weapons
    // too, but GetWeaponByJson takes them over only when the signature is not empty.
    record.Damage = TruncateToInt(weapon.damage);
    record.Accuracy = TruncateToInt(weapon.hitPercent);
    record.MaxAmmo = TruncateToInt(weapon.Ammo.y);
    record.MaxDurability = TruncateToInt(weapon.MaxDurability);
    record.RarityType = static_cast<int>(weapon.rarityType);
    record.Signature = weapon.Signature;
    record.requiredSkillLevel = TruncateToInt(weapon.RequiredSkill);
    record.IsBroken = weapon.IsBroken;
    return record;
}

// The item is not const because saving a wearable also updates its CurrentDurabilityToSave.
SessionData::ItemData ItemDataGetter::GetItemData(Item& item) {
    SessionData::ItemData record;
    record.Id = item.ID();
    record.count = 1;
    record.RarityType = static_cast<int>(item.rarityType);
    record.IsBroken = item.IsBroken;
    if (auto* wearable = dynamic_cast<WearableItem*>(&item)) {
        // Has to happen before the record's Durability is filled below: that line reads this field
        // for every kind of item, and an item that is not wearable gives whatever the field
        // already holds.
        wearable->CurrentDurabilityToSave = TruncateToInt(wearable->Durability);
        record.Signature = wearable->Signature;
        const item_records::Armor armor = ArmorOf(*wearable);
        record.PhysArmor = armor.phys;
        record.ChemArmor = armor.chem;
        record.RadArmor = armor.rad;
        record.PsiArmor = armor.psi;
        record.MaxDurability = TruncateToInt(wearable->MaxDurability);
        const item_records::SignedValues own = item_records::SignedValuesOf(*wearable);
        record.requiredLevel = own.requiredLevel;
        record.Weight = own.weight;
        record.BuyPrice = own.buyPrice;
    }
    record.Durability = item.CurrentDurabilityToSave;
    // A detector is a wearable as well, so its charge comes on top of the fields filled above.
    if (const auto* detector = dynamic_cast<const Detector*>(&item))
        record.DetectorData = SessionData::DetectorData(detector->Charge, detector->ID());
    // Just the first entry of used is stored, so a part comes back with one origin at most.
    if (const auto* part = dynamic_cast<const SparePart*>(&item))
        // A part that came from no item is stored with an empty origin.
        record.SparePartData =
            SessionData::SparePartData(part->used.empty() ? "" : part->used.front(), part->SparePartItemCategory,
                                       part->SparePartItemType, part->ID());
    return record;
}

std::shared_ptr<Item> ItemDataGetter::GetItemFromJson(std::string_view json) {
    const auto record = item_records::Read<SessionData::ItemData>(json, "GetItemFromJson");
    if (!record) return nullptr;
    auto item = ItemDatabase::GetItemCopy(record->Id);
    if (!item) return nullptr;

    // Wearables are finished and returned inside this branch; the code after it deals with spare
    // parts and plain items.
    if (auto* wearable = dynamic_cast<WearableItem*>(item.get())) {
        wearable->IsBroken = record->IsBroken;
        wearable->Durability = static_cast<float>(record->Durability);
        // A refused rarity gives up the whole item, rather than returning a copy that is partly
        // overwritten.
        if (!ApplyWearableRecord(*wearable, *record)) return nullptr;
        // A copy starts with bare weapon stats: the modules it carries count only once applied.
        if (auto* weapon = dynamic_cast<Weapon*>(wearable)) weapon->UpdateCurrentModulesSilently();
        return item;
    }
    // A part that came from no item (a loot box's) has no origin and comes back as such: it stacks with nothing.
    auto* part = dynamic_cast<SparePart*>(item.get());
    // A part whose record has no part data skips this block and keeps the category, type and
    // rarity of its template.
    if (part && record->SparePartData) {
        const auto& origin = *record->SparePartData;
        if (!origin.usedItem.empty()) part->used.push_back(origin.usedItem);
        part->SparePartItemCategory = origin.sparePartItemCategory;
        part->SparePartItemType = origin.sparePartItemType;
        if (!item_records::SetRarity(*part, record->RarityType)) return nullptr;
    }
    // An item that is neither wearable nor a spare part comes back as a plain copy of its
    // template.
    return item;
}

// Works like GetItemFromJson for a wearable, but refuses an id that names no detector and also
// restores the charge.
std::shared_ptr<Detector> ItemDataGetter::GetDetectorFromJSON(std::string_view json) {
    const auto record = item_records::Read<SessionData::ItemData>(json, "GetDetectorFromJSON");
    if (!record) return nullptr;
    auto detector = std::dynamic_pointer_cast<Detector>(ItemDatabase::GetItemCopy(record->Id));
    if (!detector) return nullptr;
    detector->Durability = static_cast<float>(record->Durability);
    // A record without detector data counts as a charge of 100.
    detector->Charge = record->DetectorData ? record->DetectorData->Charge : 100;
    if (!ApplyWearableRecord(*detector, *record)) return nullptr;
    // Comes after the record has been applied, so the modules are worked out on the stored values
    // and not on the template's.
    detector->UpdateCurrentModulesSilently();
    return detector;
}

}  // namespace greyfen
