/*
 * Turns the session record and its parts into JSON and back, and updates the record's resume place
 * before saving it. Each record has a `Fields` list that hands key and member to a visitor:
 * `Writer` builds a JSON tree, `TextWriter` appends text, `Reader` fills the members. The visitors
 * call `Fields` again for nested records, so one list serves all three. Text goes in through
 * `Parse` and `FromJsonValue`, which starts from a default record, and comes out through `ToText`.
 * Content that cannot be accepted ends as `SaveFormatError`, while some damaged values, such as
 * pictures and positions, are replaced so that the rest survives.
 */
#include "core/saves/session_data.h"

#include "core/saves/b64x.h"
#include "core/saves/save_load.h"
#include "engine/services/log.h"
#include "world/locations/current_location_manager.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace greyfen {
namespace {

using Json = nlohmann::ordered_json;

// Each record lists its fields once, in stored order; the writer and the reader walk the same list.
template <class V>
void Fields(V& v, SessionData::DefaultSkin& r) {
    // The key text, not the member's name, ties a line to stored saves. Changing a key makes older
    // files read as if the field were absent, so it falls back to its default; renaming only the
    // member leaves them readable.
    v("HeadId", r.HeadId);
    v("BodyId", r.BodyId);
    v("LegsId", r.LegsId);
    v("HandsId", r.HandsId);
}

template <class V>
void Fields(V& v, SessionData::DetectorData& r) {
    v("Charge", r.Charge);
    v("Id", r.Id);
}

template <class V>
void Fields(V& v, SessionData::SparePartData& r) {
    v("usedItem", r.usedItem);
    v("sparePartItemCategory", r.sparePartItemCategory);
    v("sparePartItemType", r.sparePartItemType);
    v("Id", r.Id);
}

template <class V>
void Fields(V& v, SessionData::WeaponData& r) {
    v("Id", r.Id);
    v("SightID", r.SightID);
    v("LauncherID", r.LauncherID);
    v("enumId", r.enumId);
    v("Durability", r.Durability);
    v("CurrentAmmo", r.CurrentAmmo);
    v("byteSpriteAway", r.byteSpriteAway);
    v("Damage", r.Damage);
    v("Accuracy", r.Accuracy);
    v("MaxAmmo", r.MaxAmmo);
    v("MaxDurability", r.MaxDurability);
    v("RarityType", r.RarityType);
    v("Signature", r.Signature);
    v("requiredSkillLevel", r.requiredSkillLevel);
    v("IsBroken", r.IsBroken);
}

// The weapon's fields and `Charge` land side by side in one object, not in a nested one. The cast
// picks the overload of the base record; without it the call would choose this function again and
// never end.
template <class V>
void Fields(V& v, SessionData::StandWeaponData& r) {
    Fields(v, static_cast<SessionData::WeaponData&>(r));
    v("Charge", r.Charge);
}

/// The writers say so; the reader does not.
template <class V>
constexpr bool kWrites = requires {
    V::kWrites;
};

/// A field written only when it holds a value, so that records without it keep their stored form.
template <class V, class T>
void PresentOnly(V& v, const char* key, std::optional<T>& field) {
    // Only writers leave early. The reader must go on with an empty field, since that is the state
    // in which it receives one that the file may fill; if the key is absent, the reader itself
    // leaves the field empty.
    if constexpr (kWrites<V>)
        if (!field) return;
    v(key, field);
}

/// The values that a signed armour piece keeps of its own.
template <class V, class R>
void SignedFields(V& v, R& r) {
    PresentOnly(v, "requiredLevel", r.requiredLevel);
    PresentOnly(v, "Weight", r.Weight);
    PresentOnly(v, "BuyPrice", r.BuyPrice);
}

// `WeaponData`, `DetectorData` and `SparePartData` are written as null when the item has none,
// unlike the signed values at the end, whose keys are then left out altogether. Both forms read
// back as an empty optional.
template <class V>
void Fields(V& v, SessionData::ItemData& r) {
    v("Id", r.Id);
    v("count", r.count);
    v("Durability", r.Durability);
    v("WeaponData", r.WeaponData);
    v("DetectorData", r.DetectorData);
    v("SparePartData", r.SparePartData);
    v("RarityType", r.RarityType);
    v("PhysArmor", r.PhysArmor);
    v("ChemArmor", r.ChemArmor);
    v("RadArmor", r.RadArmor);
    v("PsiArmor", r.PsiArmor);
    v("MaxDurability", r.MaxDurability);
    v("Signature", r.Signature);
    v("IsBroken", r.IsBroken);
    SignedFields(v, r);
}

// Close to the list of `ItemData` but not equal to it: `enumId` stands in place of `count`, and
// there is no spare part and no `IsBroken`. A field meant for both records has to be added to both
// lists, unless it goes into `SignedFields`.
template <class V>
void Fields(V& v, SessionData::EquipmentData& r) {
    v("Id", r.Id);
    v("enumId", r.enumId);
    v("Durability", r.Durability);
    v("WeaponData", r.WeaponData);
    v("DetectorData", r.DetectorData);
    v("RarityType", r.RarityType);
    v("PhysArmor", r.PhysArmor);
    v("ChemArmor", r.ChemArmor);
    v("RadArmor", r.RadArmor);
    v("PsiArmor", r.PsiArmor);
    v("MaxDurability", r.MaxDurability);
    v("Signature", r.Signature);
    SignedFields(v, r);
}

template <class V>
void Fields(V& v, SessionData::PerkData& r) {
    v("PerkSlotName", r.PerkSlotName);
    v("IsOpen", r.IsOpen);
}

template <class V>
void Fields(V& v, SessionData::FractionData& r) {
    v("FractionName", r.FractionName);
    v("FractionReputation", r.FractionReputation);
}

template <class V>
void Fields(V& v, SessionData::FactionQuestData& r) {
    v("Id", r.Id);
    v("FactionType", r.FactionType);
    v("QuestType", r.QuestType);
    v("QuestNamekey", r.QuestNamekey);
    v("CurrentValue", r.CurrentValue);
    v("TargetValue", r.TargetValue);
    v("TargetNamekey", r.TargetNamekey);
    v("TargetItemNamekey", r.TargetItemNamekey);
    v("CurrentItemValue", r.CurrentItemValue);
    v("TargetItemValue", r.TargetItemValue);
    v("LocationNamekey", r.LocationNamekey);
    v("RewardMoney", r.RewardMoney);
    v("RewardExp", r.RewardExp);
}

template <class V>
void Fields(V& v, SessionData::MagazineData& r) {
    v("AttributeName", r.AttributeName);
}

template <class V>
void Fields(V& v, SessionData::WorkbenchData& r) {
    v("MainSlotItem", r.MainSlotItem);
    v("ToolSlotItem", r.ToolSlotItem);
    v("DetailSlotItems", r.DetailSlotItems);
}

template <class V>
void Fields(V& v, MinMaxValue& r) {
    v("CurrentValue", r.CurrentValue);
    v("MaxValue", r.MaxValue);
}

template <class V>
void Fields(V& v, Vector2Serialized& r) {
    v("x", r.x);
    v("y", r.y);
}

// Keys are matched with their exact case, so `Class` and `SkillPoints` keep their capitals while
// their neighbours are lower case.
template <class V>
void Fields(V& v, SessionData::Stats& r) {
    v("rubles", r.rubles);
    v("euro", r.euro);
    v("vitality", r.vitality);
    v("agility", r.agility);
    v("perception", r.perception);
    v("strength", r.strength);
    v("intelligence", r.intelligence);
    v("luck", r.luck);
    v("SkillPoints", r.SkillPoints);
    v("CurrentHealth", r.CurrentHealth);
    v("AdditionalMaxHealth", r.AdditionalMaxHealth);
    v("CurrentStamina", r.CurrentStamina);
    v("CurrentThirst", r.CurrentThirst);
    v("CurrentHunger", r.CurrentHunger);
    v("CurrentRadiation", r.CurrentRadiation);
    v("Class", r.Class);
    v("pistol", r.pistol);
    v("automatic", r.automatic);
    v("shotgun", r.shotgun);
    v("sniperRifle", r.sniperRifle);
    v("melee", r.melee);
    v("explosion", r.explosion);
    v("medicine", r.medicine);
    v("craft", r.craft);
    v("trade", r.trade);
    v("weight", r.weight);
    v("pistolExp", r.pistolExp);
    v("automaticExp", r.automaticExp);
    v("shotgunExp", r.shotgunExp);
    v("sniperRifleExp", r.sniperRifleExp);
    v("meleeExp", r.meleeExp);
    v("explosionExp", r.explosionExp);
    v("medicineExp", r.medicineExp);
    v("craftExp", r.craftExp);
    v("tradeExp", r.tradeExp);
    v("weightExp", r.weightExp);
}

// A new field needs one line here to be both written and read, and older files without it load
// with the member's default. The order of the lines is the order in the stored text, so moving one
// changes the text of an otherwise equal record, and a comparison by text then sees a difference.
template <class V>
void Fields(V& v, SessionData& r) {
    v("CharacterName", r.CharacterName);
    v("level", r.level);
    v("exp", r.exp);
    v("defaultSkin", r.defaultSkin);
    v("equipment", r.equipment);
    v("activeWeapon", r.activeWeapon);
    v("inventory", r.inventory);
    // Left out when empty, while the other lists here are written even with no entries, as `[]`.
    PresentOnly(v, "WindowCellsInventory", r.WindowCellsInventory);
    v("Sector_12StashInventory", r.Sector_12StashInventory);
    v("Sector_12WeaponData", r.Sector_12WeaponData);
    v("Sector_13StashInventory", r.Sector_13StashInventory);
    v("Sector_13WeaponData", r.Sector_13WeaponData);
    v("Sector_19StashInventory", r.Sector_19StashInventory);
    v("Sector_20StashInventory", r.Sector_20StashInventory);
    v("Sector_6StashInventory", r.Sector_6StashInventory);
    v("Sector_14StashInventory", r.Sector_14StashInventory);
    v("Sector_19WeaponData", r.Sector_19WeaponData);
    v("CommonStashInventory", r.CommonStashInventory);
    // The key is looked up letter by letter, so it has to stay spelled as it is for stored stashes
    // to be found.
    v("CommonStashhWeaponData", r.CommonStashhWeaponData);
    v("MainStandInventory", r.MainStandInventory);
    v("AdditiveStandInventory", r.AdditiveStandInventory);
    v("MainStandWeaponData", r.MainStandWeaponData);
    v("AdditiveStandWeaponData", r.AdditiveStandWeaponData);
    v("VisitedLocations", r.VisitedLocations);
    v("Perks", r.Perks);
    v("ActivePerks", r.ActivePerks);
    v("Weapons", r.Weapons);
    v("Detectors", r.Detectors);
    v("Friends", r.Friends);
    v("Fractions", r.Fractions);
    v("CurrentSector", r.CurrentSector);
    v("stats", r.stats);
    v("FactionQuests", r.FactionQuests);
    v("IsStrengthMagazineUsed", r.IsStrengthMagazineUsed);
    v("IsLuckMagazineUsed", r.IsLuckMagazineUsed);
    v("IsIntelligenceMagazineUsed", r.IsIntelligenceMagazineUsed);
    v("IsAgilityMagazineUsed", r.IsAgilityMagazineUsed);
    v("IsVitalityMagazineUsed", r.IsVitalityMagazineUsed);
    v("Magazines", r.Magazines);
    v("CurrentPosition", r.CurrentPosition);
    v("CurrentScene", r.CurrentScene);
}

// Lets the list reader tell a list of slots, where null is an empty place, from a list of plain
// records or values, where null is dropped.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Builds the stored form as a tree, for callers that put a record inside larger JSON. The ordered
// JSON type keeps keys in the order of the `Fields` lists. `TextWriter` repeats the same choices
// for each kind of value, so a change to the form has to be made in both.
struct Writer {
    // `PresentOnly` looks for this constant by name. A writer without it would print its empty
    // fields as null instead of leaving the key out.
    static constexpr bool kWrites = true;
    Json& out;

    template <class T>
    void operator()(const char* key, const T& field) {
        // Assigning by key replaces an earlier value, so a key listed twice would appear once here
        // but twice in the output of `TextWriter`. Keys within one record, including those of its
        // base, must therefore differ.
        out[key] = Value(field);
    }

    static Json Value(int value) { return value; }
    static Json Value(float value) { return value; }
    static Json Value(bool value) { return value; }
    static Json Value(const std::string& value) { return value; }
    // No bytes become null rather than an empty text, and the reader turns null back into no
    // bytes. This overload also keeps pictures from being taken by the list template below, which
    // would treat them as a list of numbers.
    static Json Value(const std::vector<std::uint8_t>& bytes) {
        if (bytes.empty()) return nullptr;
        return B64X::ToBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    template <class T>
    static Json Value(const std::optional<T>& value) {
        return value ? Value(*value) : Json(nullptr);
    }
    // An empty list stays an empty array, so it differs from an absent optional list, which is
    // null.
    template <class T>
    static Json Value(const std::vector<T>& list) {
        Json array = Json::array();
        for (const auto& entry : list) array.push_back(Value(entry));
        return array;
    }
    // Takes whatever the overloads above do not: a record with a `Fields` list. Number types are
    // shut out, so a field of an unsupported one, such as double, stops the build instead of being
    // quietly converted.
    template <class T>
    requires(!std::is_arithmetic_v<T>) static Json Value(const T& record) {
        Json object = Json::object();
        Writer writer{object};
        Fields(writer, const_cast<T&>(record));  // the writer only reads
        return object;
    }
};

/// Writes the stored form straight into text, exactly as the JSON library prints it, without building a
/// tree first: a full save writes the record several times in one frame.
struct TextWriter {
    static constexpr bool kWrites = true;
    std::string& out;
    // Decides the comma before a field. Each nested record gets its own `TextWriter`, so the count
    // starts afresh inside every brace. `PresentOnly` returns before the call for an empty field,
    // so a skipped one leaves no stray comma.
    bool first = true;

    template <class T>
    void operator()(const char* key, const T& field) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;  // field names need no escaping
        out += "\":";
        Put(out, field);
    }

    static void Put(std::string& out, int value) { fmt::format_to(std::back_inserter(out), "{}", value); }
    static void Put(std::string& out, bool value) { out += value ? "true" : "false"; }
    // The library prints the float so that the digits match those of the tree: 2 becomes `2.0`,
    // not `2`, and NaN or infinity becomes null, which the float reader turns into NaN.
    static void Put(std::string& out, float value) { out += Json(value).dump(); }
    static void Put(std::string& out, const std::string& value) {
        // Texts of printable ASCII without quote or backslash are copied as they are, the quick
        // path for ids and keys. Any byte of a non-ASCII letter fails the test whether `char` is
        // signed (it is negative) or unsigned (it is above 0x7f).
        const bool plain = std::all_of(value.begin(), value.end(),
                                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
        if (!plain) {
            // Keeps valid UTF-8 as it is and escapes what JSON requires. The replace handler puts
            // a replacement character in place of broken bytes; the default handler would throw,
            // and one bad name would stop the whole save.
            out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        out += '"';
        out += value;
        out += '"';
    }
    static void Put(std::string& out, const std::vector<std::uint8_t>& bytes) {
        if (bytes.empty()) {
            out += "null";
            return;
        }
        // Base64 letters need no escaping, so the text goes straight between the quotes without
        // the check that other texts get.
        out += '"';
        out += B64X::ToBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        out += '"';
    }
    template <class T>
    static void Put(std::string& out, const std::optional<T>& value) {
        if (value)
            Put(out, *value);
        else
            out += "null";
    }
    template <class T>
    static void Put(std::string& out, const std::vector<T>& list) {
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            Put(out, list[i]);
        }
        out += ']';
    }
    template <class T>
    requires(!std::is_arithmetic_v<T>) static void Put(std::string& out, const T& record) {
        out += '{';
        TextWriter writer{out};
        Fields(writer, const_cast<T&>(record));  // the writer only reads
        out += '}';
    }
};

// The reserve only spares early reallocations; longer records grow the string as usual.
template <class T>
std::string ToText(const T& record) {
    std::string out;
    out.reserve(4096);
    TextWriter::Put(out, record);
    return out;
}

// Never returns, so the readers can use the value right after the check. The message names the key
// of the value at fault, as in `"level": expected a whole number`, without the path of the records
// around it.
[[noreturn]] void Wrong(const std::string& key, const char* expected) {
    throw SaveFormatError("\"" + key + "\": expected " + expected);
}

// Holds only a reference, so the JSON has to outlive the reader. Keys that no `Fields` line asks
// for are passed over without an error.
struct Reader {
    const Json& in;

    template <class T>
    void operator()(const char* key, T& field) {
        const auto found = in.find(key);
        if (found == in.end()) return;  // absent keys keep their defaults
        Read(key, *found, field);
    }

    // Accepts whole numbers within the range of int, in either notation, and refuses the rest
    // rather than cutting or wrapping them.
    static void Read(const std::string& key, const Json& value, int& field) {
        if (value.is_number_integer()) {
            // The library keeps non-negative numbers as unsigned, and these are compared as such:
            // 18446744073709551615 read as a signed number would be -1 and pass. 3000000000 is
            // refused because it is above 2147483647.
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                           : (value.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                              value.get<std::int64_t>() < std::numeric_limits<int>::min()))
                Wrong(key, "a whole number that fits an int");
            field = value.get<int>();
            return;
        }
        if (value.is_number_float()) {
            const double number = value.get<double>();
            // 3.0 is taken as 3, while 3.5 falls through to the error. The range is checked before
            // the cast, since converting a double that int cannot hold is undefined. NaN and
            // infinity fail these tests too.
            if (std::trunc(number) == number && number <= std::numeric_limits<int>::max() &&
                number >= std::numeric_limits<int>::min()) {
                field = static_cast<int>(number);
                return;
            }
        }
        Wrong(key, "a whole number");
    }
    static void Read(const std::string& key, const Json& value, float& field) {
        // A number that is none (the writer prints NaN and infinity as null) or that no float holds reads
        // as NaN, for the record that holds it to decide.
        if (value.is_null()) {
            field = std::numeric_limits<float>::quiet_NaN();
            return;
        }
        if (!value.is_number()) Wrong(key, "a number");
        const double number = value.get<double>();
        // The size is compared as a double before narrowing, because a cast beyond the range of
        // float is undefined. 1e39, for example, is a finite double but becomes NaN here.
        field = std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max()
                    ? static_cast<float>(number)
                    : std::numeric_limits<float>::quiet_NaN();
    }
    // Reads through `ReadRecord` and not `Read`, which would pick this overload again without end.
    // Both coordinates are replaced together: a good x beside a null y does not survive, as half a
    // position would be a different place.
    static void Read(const std::string& key, const Json& value, Vector2Serialized& field) {
        Vector2Serialized read;
        ReadRecord(key, value, read);
        // A position that is no point is the default one, rather than the end of the whole record.
        field = std::isfinite(read.x) && std::isfinite(read.y) ? read : Vector2Serialized();
    }
    // Numbers are not taken as truth values: 0 and 1 are errors.
    static void Read(const std::string& key, const Json& value, bool& field) {
        if (!value.is_boolean()) Wrong(key, "true or false");
        field = value.get<bool>();
    }
    // Null gives an empty text, whereas an absent key never gets here and leaves the member's
    // default.
    static void Read(const std::string& key, const Json& value, std::string& field) {
        if (value.is_null()) {
            field.clear();
            return;
        }
        if (!value.is_string()) Wrong(key, "a text");
        field = value.get<std::string>();
    }
    // The field is emptied first, so text that fails to decode leaves no bytes behind. Only bad
    // Base64 is forgiven; a number or an object in this place still ends the read.
    static void Read(const std::string& key, const Json& value, std::vector<std::uint8_t>& field) {
        field.clear();
        if (value.is_null()) return;
        if (!value.is_string()) Wrong(key, "Base64 text");
        try {
            const std::string bytes = B64X::FromBase64(value.get_ref<const std::string&>());
            field.assign(bytes.begin(), bytes.end());
        } catch (const std::invalid_argument&) {
            // A picture: its holder shows its own in its place, and keeps everything else.
            engine::Log::Warning("[SessionData] \"{}\" is not Base64 text; the picture is left out", key);
        }
    }
    template <class T>
    static void Read(const std::string& key, const Json& value, std::optional<T>& field) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        // The value is read into a fresh `T` and moved in only once it is complete. Nested keys
        // that are absent thus take the defaults of `T`, never remains of what the optional held
        // before, and an error leaves the old value alone.
        T read{};
        Read(key, value, read);
        field = std::move(read);
    }
    // Errors inside an entry that is no record carry the key of the list, without the entry's
    // index.
    template <class T>
    static void Read(const std::string& key, const Json& value, std::vector<T>& field) {
        field.clear();
        if (value.is_null()) return;  // a list that must be there is empty
        if (!value.is_array()) Wrong(key, "a list");
        field.reserve(value.size());
        for (const auto& entry : value) {
            // Slots are found by their index, so null has to keep its place there: `[null, item]`
            // gives two entries in a list of optionals, with the item still at index 1. In a list
            // of records the same text gives one entry.
            if (entry.is_null()) {
                if constexpr (IsOptional<T>::value) field.emplace_back();  // an empty slot
                continue;  // a list of plain values or records has no empty entries
            }
            T read{};
            Read(key, entry, read);
            field.push_back(std::move(read));
        }
    }
    template <class T>
    requires(!std::is_arithmetic_v<T>) static void Read(const std::string& key, const Json& value, T& field) {
        ReadRecord(key, value, field);
    }
    // Fills the record in place and does not reset it first, so it relies on callers passing one
    // that holds its defaults. An error part of the way through leaves the fields read so far
    // changed.
    template <class T>
    static void ReadRecord(const std::string& key, const Json& value, T& field) {
        if (value.is_null()) return;  // a record that must be there keeps its defaults
        if (!value.is_object()) Wrong(key, "an object");
        Reader reader{value};
        Fields(reader, field);
    }
};

template <class T>
Json ToJsonValue(const T& record) {
    return Writer::Value(record);
}

// The outermost value has to be an object; null is refused here, though a nested record accepts
// it. The type is checked before the reset, so a wrong one leaves the caller's record untouched,
// but an error in a later field leaves it partly filled.
template <class T>
void FromJsonValue(const Json& json, T& record) {
    if (!json.is_object()) throw SaveFormatError("expected an object");
    record = T{};
    Reader reader{json};
    Fields(reader, record);
}

// Turns the library's exceptions into `SaveFormatError`, so callers handle broken syntax and a
// wrong field type through one exception.
Json Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw SaveFormatError(std::string("not JSON: ") + error.what());
    }
}

}  // namespace

// The parameters do not follow the order of the members: `currentAmmo` comes before the sight and
// launcher ids, and the icon before `durability`. Five ints stand in a row after the icon, so a
// swapped pair compiles without a word and ends up in the save.
SessionData::WeaponData::WeaponData(std::string id, int enumId, int currentAmmo, std::string sightId,
                                    std::string launcherId, std::vector<std::uint8_t> icon, int durability, int damage,
                                    int accuracy, int maxAmmo, int maxDurability, int rarity, std::string signature,
                                    int requiredSkillLevel, bool isBroken)
    : Id(std::move(id)),
      SightID(std::move(sightId)),
      LauncherID(std::move(launcherId)),
      enumId(enumId),
      Durability(durability),
      CurrentAmmo(currentAmmo),
      byteSpriteAway(std::move(icon)),
      Damage(damage),
      Accuracy(accuracy),
      MaxAmmo(maxAmmo),
      MaxDurability(maxDurability),
      RarityType(rarity),
      Signature(std::move(signature)),
      requiredSkillLevel(requiredSkillLevel),
      IsBroken(isBroken) {}

// `struct` before the type names is needed because the members `WeaponData`, `DetectorData` and
// `SparePartData` hide the types of the same name. The signed values `requiredLevel`, `Weight` and
// `BuyPrice` are no parameters; they keep their defaults until someone assigns them.
SessionData::ItemData::ItemData(std::string id, int count, int durability, int rarity, std::string signature,
                                int physArmor, int chemArmor, int radArmor, int psiArmor, int maxDurability,
                                std::optional<struct WeaponData> weapon, std::optional<struct DetectorData> detector,
                                std::optional<struct SparePartData> sparePart, bool isBroken)
    : Id(std::move(id)),
      count(count),
      Durability(durability),
      WeaponData(std::move(weapon)),
      DetectorData(std::move(detector)),
      SparePartData(std::move(sparePart)),
      RarityType(rarity),
      PhysArmor(physArmor),
      ChemArmor(chemArmor),
      RadArmor(radArmor),
      PsiArmor(psiArmor),
      MaxDurability(maxDurability),
      Signature(std::move(signature)),
      IsBroken(isBroken) {}

// Unlike in `ItemData`, the armour values come right after the rarity, and the signature follows
// `maxDurability`. The argument list of one therefore cannot be reused for the other. The signed
// values keep their defaults here too.
SessionData::EquipmentData::EquipmentData(std::string id, int enumId, int durability, int rarity, int physArmor,
                                          int chemArmor, int radArmor, int psiArmor, int maxDurability,
                                          std::string signature, std::optional<struct WeaponData> weapon,
                                          std::optional<struct DetectorData> detector)
    : Id(std::move(id)),
      enumId(enumId),
      Durability(durability),
      WeaponData(std::move(weapon)),
      DetectorData(std::move(detector)),
      RarityType(rarity),
      PhysArmor(physArmor),
      ChemArmor(chemArmor),
      RadArmor(radArmor),
      PsiArmor(psiArmor),
      MaxDurability(maxDurability),
      Signature(std::move(signature)) {}

// Mind the order of the ints: `currentValue` comes before `targetValue`, but `targetItemValue`
// comes before `currentItemValue`. For a quest with 2 of 5 items the last two arguments are 5, 2.
SessionData::FactionQuestData::FactionQuestData(int id, int questType, std::string questNamekey, int currentValue,
                                                int targetValue, std::string targetNamekey, std::string locationNamekey,
                                                int rewardMoney, int rewardExp, std::string factionType,
                                                std::string targetItemNamekey, int targetItemValue,
                                                int currentItemValue)
    : Id(id),
      FactionType(std::move(factionType)),
      QuestType(questType),
      QuestNamekey(std::move(questNamekey)),
      CurrentValue(currentValue),
      TargetValue(targetValue),
      TargetNamekey(std::move(targetNamekey)),
      TargetItemNamekey(std::move(targetItemNamekey)),
      CurrentItemValue(currentItemValue),
      TargetItemValue(targetItemValue),
      LocationNamekey(std::move(locationNamekey)),
      RewardMoney(rewardMoney),
      RewardExp(rewardExp) {}

// Saves whatever the scene is; the name only decides whether the resume place is changed first.
// The change is made in memory before the save, so it stays in the record even when `SaveGame`
// throws.
void SessionData::CheckForBarScene(std::string_view sceneName) {
    if (sceneName == "BarScene") {
        // The bar hub is never resumed: the character wakes in the sector below it. The record takes that
        // sector itself, since the menu has no location manager to set it.
        CurrentScene = "Sector14";
        // Scene, position and sector belong together: the point only makes sense in the sector
        // named beside it, so a change to one needs the others checked.
        CurrentPosition = Vector2Serialized(glm::vec2(0, -142));
        CurrentSector = "Sector_14";
        // A running world is moved along as well, if it has a manager and knows the sector. The
        // record is already complete at this point, so a missing manager or location does not hold
        // up the save.
        if (auto* manager = CurrentLocationManager::Instance())
            if (auto location = manager->GetLocationByName("Sector_14")) manager->SetCurrentLocation(location);
    }
    // Comes last so that the file holds the replaced place and not the bar.
    SaveLoad::SaveGame(*this);
}

// Only the position changes; scene and sector stay as the record has them. The save is made even
// when there is no location to take a position from.
void SessionData::SetNewSpawnPositionAsSaveZone() {
    // The save-zone position comes from the current location, which the world keeps; without one the
    // position stays as it is.
    if (const auto* manager = CurrentLocationManager::Instance(); manager && manager->CurrentLocation)
        CurrentPosition = Vector2Serialized(manager->CurrentLocation->SaveZonePosition);
    SaveLoad::SaveGame(*this);
}

// Gives compact text without spaces or line breaks, with the fields in listed order, so equal
// records give equal text.
std::string SessionData::GetAsJson() const { return ToText(*this); }

// Throws `SaveFormatError` for broken JSON or a field of the wrong type. The partly filled record
// is local and is lost with the exception, so callers get a whole record or none.
SessionData SessionData::FromJson(std::string_view text) {
    SessionData record;
    FromJsonValue(Parse(text), record);
    return record;
}

// The JSON library finds these pairs by argument lookup, which lets a record be assigned to an
// ordered JSON value or read from one with `get`. They go through the tree of `Writer`, not
// through text. Reading into an existing record replaces it whole, including fields that the JSON
// lacks.
void to_json(Json& json, const SessionData& record) { json = ToJsonValue(record); }
void from_json(const Json& json, SessionData& record) { FromJsonValue(json, record); }
void to_json(Json& json, const SessionData::ItemData& record) { json = ToJsonValue(record); }
void from_json(const Json& json, SessionData::ItemData& record) { FromJsonValue(json, record); }
void to_json(Json& json, const SessionData::EquipmentData& record) { json = ToJsonValue(record); }
void from_json(const Json& json, SessionData::EquipmentData& record) { FromJsonValue(json, record); }
void to_json(Json& json, const SessionData::WeaponData& record) { json = ToJsonValue(record); }
void from_json(const Json& json, SessionData::WeaponData& record) { FromJsonValue(json, record); }
void to_json(Json& json, const SessionData::DetectorData& record) { json = ToJsonValue(record); }
void from_json(const Json& json, SessionData::DetectorData& record) { FromJsonValue(json, record); }
void to_json(Json& json, const SessionData::SparePartData& record) { json = ToJsonValue(record); }
void from_json(const Json& json, SessionData::SparePartData& record) { FromJsonValue(json, record); }

// The same text form as a full save uses, for a single part of it, so an item written here reads
// back by the same rules as one within an inventory.
template <class Record>
std::string RecordToJson(const Record& record) {
    return ToText(record);
}

// The record needs a default constructor, since reading starts from its defaults. Text whose
// outermost value is a list or null is refused.
template <class Record>
Record RecordFromJson(std::string_view text) {
    Record record;
    FromJsonValue(Parse(text), record);
    return record;
}

// The template bodies stand in this source file, so other sources can link only against the types
// instantiated here. A further record type needs its own line below as well as a `Fields` list;
// without the line, its use elsewhere fails at link time.
#define GREYFEN_RECORD_JSON(T)                      \
    template std::string RecordToJson<T>(const T&); \
    template T RecordFromJson<T>(std::string_view text);
GREYFEN_RECORD_JSON(SessionData::ItemData)
GREYFEN_RECORD_JSON(SessionData::EquipmentData)
GREYFEN_RECORD_JSON(SessionData::WeaponData)
GREYFEN_RECORD_JSON(SessionData::DetectorData)
GREYFEN_RECORD_JSON(SessionData::SparePartData)
GREYFEN_RECORD_JSON(SessionData::FractionData)
GREYFEN_RECORD_JSON(SessionData::FactionQuestData)
GREYFEN_RECORD_JSON(SessionData::PerkData)
GREYFEN_RECORD_JSON(SessionData::WorkbenchData)
#undef GREYFEN_RECORD_JSON

}  // namespace greyfen
