#pragma once

#include "core/saves/session_data.h"

#include <memory>
#include <optional>
#include <string>

namespace greyfen {

class Item;
class Weapon;

/// The stored record of a cell's stack: the item's id, the cell's amount, its durability (a wearable's
/// durability truncated, also kept as its CurrentDurabilityToSave), its weapon, detector and spare-part
/// records, and a wearable's signature, armour values and full durability. Floats are truncated.
SessionData::ItemData ContainerRecordOf(Item& item, int count);
/// The stored record of a worn item.
SessionData::EquipmentData EquipmentRecordOf(Item& item);
/// The stored record of a main or additive weapon (a detector is one); nothing for another weapon.
std::optional<SessionData::WeaponData> WeaponRecordOf(const Weapon& weapon);

/// The one rebuild of a live item from its stored record, shared by the character's loaders, the stashes,
/// the stands and the placed workbenches: a copy of the template that the record names, with the stored
/// durability, weapon state (rounds, modules, icon, the values of a signed weapon), detector charge,
/// spare-part origin and armour values. Nothing when no template has the record's id.
std::shared_ptr<Item> RestoreItemFromRecord(const SessionData::ItemData& record);
std::shared_ptr<Item> RestoreItemFromRecord(const SessionData::EquipmentData& record);

/// The steps of the rebuild after the copy, for loaders that place the copy in its cell first.
namespace item_restore {

/// A wearable's stored durability.
void ApplyDurability(Item& item, int durability);
/// A weapon's stored state: with a weapon record its rounds, modules and icon (and, when signed, its own
/// values); without one a full magazine.
void ApplyWeapon(Item& item, const SessionData::WeaponData* record);
/// A detector's charge: the record's, or 100 without one.
void ApplyDetector(Item& item, const SessionData::DetectorData* record);
/// A spare part's origin, category and kind, and the record's rarity.
void ApplySparePart(Item& item, const SessionData::SparePartData& record, int rarity);
/// Each stored armour value that is not 0 replaces the first modifier of its kind (base and applied value);
/// a signed record also brings its signature, rarity and full durability.
void ApplyWearable(Item& item, int physArmor, int chemArmor, int radArmor, int psiArmor, const std::string& signature,
                   int rarity, int maxDurability);

}  // namespace item_restore

}  // namespace greyfen
