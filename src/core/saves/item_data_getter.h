#pragma once

#include "core/saves/session_data.h"

#include <memory>
#include <optional>
#include <string_view>

namespace greyfen {

class Detector;
class Item;
class Weapon;
class WearableItem;

/// Turns live items into their stored records and records sent by other players back into items. The
/// records are the save file's; their JSON text is what the containers send each other.
///
/// A record from a peer is not trusted: text that is not such a record, an id that names no template or one
/// of another class, or a rarity that does not exist gives no item.
class ItemDataGetter final {
public:
    ItemDataGetter() = delete;

    /// The weapon's record: its modules, loaded rounds, durability, icon as PNG and the values that a signed
    /// weapon carries of its own.
    static SessionData::WeaponData GetWeaponsData(const Weapon& weapon);
    /// The item's record, with a count of 1 (the container that writes a stack sets the amount). A wearable's
    /// record carries its signature, the base values of its own armour modifiers and its full durability;
    /// CurrentDurabilityToSave of the live item is brought up to date.
    static SessionData::ItemData GetItemData(Item& item);
    /// A fresh copy of the template that the JSON of an ItemData names, with the record's state applied; the
    /// amount is left to the receiving container.
    static std::shared_ptr<Item> GetItemFromJson(std::string_view json);
    /// The same for a detector's ItemData: durability and charge (100 when the record has no detector data).
    static std::shared_ptr<Detector> GetDetectorFromJSON(std::string_view json);
};

/// The rules that rebuilding items from records shares.
namespace item_records {

/// The record in a JSON text; nothing, with a warning that names the caller, when the text holds none.
template <class Record>
std::optional<Record> Read(std::string_view json, std::string_view caller);

/// The base values, truncated, of the first modifier of each armour kind; 0 for a kind the item lacks.
struct Armor {
    int phys = 0;
    int chem = 0;
    int rad = 0;
    int psi = 0;
};
Armor ArmorOf(const WearableItem& item);

/// Sets the rarity from its stored number; false, changing nothing, for a number that is no rarity.
bool SetRarity(Item& item, int rarity);

/// A wearable's own values from its record: each armour value that is not 0 replaces the first modifier of
/// its kind; a signed record also brings its signature, rarity and full durability. False when the record
/// names no rarity.
bool ApplyWearableRecord(WearableItem& item, const SessionData::ItemData& record);

/// The level requirement, weight and price that a signed armour piece keeps of its own, each where stored.
struct SignedValues {
    std::optional<int> requiredLevel;
    std::optional<float> weight;
    std::optional<int> buyPrice;
};
/// Those of a signed armour piece (not a weapon, whose record holds its own); none for any other item.
SignedValues SignedValuesOf(const Item& item);
/// Puts the stored ones on a signed armour piece; a record without them leaves the template's.
void ApplySignedValues(Item& item, const SignedValues& values);
template <class Record>
SignedValues SignedValuesIn(const Record& record) {
    return {record.requiredLevel, record.Weight, record.BuyPrice};
}

}  // namespace item_records

}  // namespace greyfen
