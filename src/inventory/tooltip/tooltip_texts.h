#pragma once

#include "core/saves/session_data.h"

#include <string>
#include <string_view>

namespace greyfen {

class Item;
class Stuff;
class Weapon;

/// The texts of the item tooltip that follow from the item alone.
namespace tooltip_texts {

/// The two columns of the weight-and-price block: labels and values, one line each.
struct WeightAndPrice {
    std::string labels;
    std::string values;
};

/// The flavour text of "DescItem." and the key; empty when the table has no text for it.
std::string FlavourText(std::string_view artDescKey);
/// The description with the maker's signature appended, the wearable's layout (on lines of their own) or
/// the weapon's (on one line); the description alone for an empty signature.
std::string WithSignature(const std::string& description, const std::string& signature, bool ownLines);
/// A stack shows its total weight, total price and amount; a single item its weight and price. Each value
/// line ends with a line break but the last, which the caller ends.
WeightAndPrice WeightAndPriceLines(const Item& item, int amount);
/// The key of the item's category heading.
std::string CategoryKey(const Item& item);
/// The weapon's family and whether it is a main or an additive weapon; empty for neither.
std::string WeaponKindText(const Weapon& weapon);
/// The magazine has been read: the record lists one of the stats that it trains.
bool MagazineRead(const Stuff& magazine, const SessionData* record);
/// Items of the rarest kinds, and weapons that carry a sight of such a kind, are never dropped.
bool MayDrop(const Item& item);

}  // namespace tooltip_texts
}  // namespace greyfen
