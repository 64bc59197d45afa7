#pragma once

#include "core/saves/min_max_value.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

/// One character kept on the device: everything that survives between runs. The game reads and changes the
/// live record in place and writes it whole (SaveLoad::SaveGame).
///
/// The stored form is a JSON object with one key per field, named as the field and written in the order of
/// declaration below; that order, the key names and the numbers stored for enumerations are the file format
/// and must not change. A reader starts from the defaults given here and sets the keys present: absent keys
/// keep their defaults, unknown keys are ignored, a key of the wrong kind makes the whole text unreadable.
/// "null" reads as no value; lists of slot contents may hold null entries (an empty slot).
///
/// The live record is shared (LoadResources holds it); SaveLoad::SaveGame makes the very object it writes
/// the current one when it is so held, and a copy of it otherwise.
struct SessionData : std::enable_shared_from_this<SessionData> {
    SessionData() = default;

    struct DefaultSkin {
        int HeadId = 0;
        int BodyId = 0;
        int LegsId = 0;
        int HandsId = 0;
    };

    struct DetectorData {
        int Charge = 0;  ///< battery percent
        std::string Id;

        DetectorData() = default;
        DetectorData(int charge, std::string id) : Charge(charge), Id(std::move(id)) {}
    };

    struct SparePartData {
        std::string usedItem;  ///< the first of the spare part's source items
        std::string sparePartItemCategory;
        std::string sparePartItemType;
        std::string Id;

        SparePartData() = default;
        SparePartData(std::string usedItem, std::string category, std::string type, std::string id)
            : usedItem(std::move(usedItem)),
              sparePartItemCategory(std::move(category)),
              sparePartItemType(std::move(type)),
              Id(std::move(id)) {}
    };

    struct WeaponData {
        std::string Id;
        std::string SightID;     ///< "" when none
        std::string LauncherID;  ///< "" when none
        int enumId = 0;          ///< equipment type: 3 main weapon, 4 additive weapon
        int Durability = 0;
        int CurrentAmmo = 0;
        std::vector<std::uint8_t> byteSpriteAway;  ///< the weapon's icon as PNG; stored as Base64 text
        int Damage = 0;
        int Accuracy = 0;
        int MaxAmmo = 0;
        int MaxDurability = 0;
        int RarityType = 0;
        std::string Signature;
        int requiredSkillLevel = 0;
        bool IsBroken = false;

        WeaponData() = default;
        WeaponData(std::string id, int enumId, int currentAmmo, std::string sightId, std::string launcherId,
                   std::vector<std::uint8_t> icon, int durability, int damage, int accuracy, int maxAmmo,
                   int maxDurability, int rarity, std::string signature, int requiredSkillLevel, bool isBroken);
    };

    /// A weapon on a stand: its record, then the battery percent of a detector. Other weapons have none, and so
    /// has a detector stored before stands kept it: that one comes back charged.
    struct StandWeaponData : WeaponData {
        std::optional<int> Charge;

        StandWeaponData() = default;
        StandWeaponData(struct WeaponData weapon, std::optional<int> charge = std::nullopt)  // NOLINT: a record
            : WeaponData(std::move(weapon)), Charge(charge) {}
    };

    struct ItemData {
        std::string Id;
        int count = 1;  ///< also what a stored entry without a count holds
        int Durability = 0;
        std::optional<struct WeaponData> WeaponData;
        std::optional<struct DetectorData> DetectorData;
        std::optional<struct SparePartData> SparePartData;
        int RarityType = 0;
        int PhysArmor = 0;
        int ChemArmor = 0;
        int RadArmor = 0;
        int PsiArmor = 0;
        int MaxDurability = 0;
        std::string Signature;  ///< the maker's mark of a modified item, "" when none
        bool IsBroken = false;
        /// A signed armour piece's own level requirement, weight and price, which its modification changed.
        /// Absent for every other item and in records written before they were kept: the template's stay.
        std::optional<int> requiredLevel;
        std::optional<float> Weight;
        std::optional<int> BuyPrice;

        ItemData() = default;
        ItemData(std::string id, int count, int durability, int rarity, std::string signature, int physArmor,
                 int chemArmor, int radArmor, int psiArmor, int maxDurability,
                 std::optional<struct WeaponData> weapon = std::nullopt,
                 std::optional<struct DetectorData> detector = std::nullopt,
                 std::optional<struct SparePartData> sparePart = std::nullopt, bool isBroken = false);
    };

    struct EquipmentData {
        std::string Id;
        int enumId = 0;  ///< the item's equipment type
        int Durability = 0;
        std::optional<struct WeaponData> WeaponData;
        std::optional<struct DetectorData> DetectorData;
        int RarityType = 0;
        int PhysArmor = 0;
        int ChemArmor = 0;
        int RadArmor = 0;
        int PsiArmor = 0;
        int MaxDurability = 0;
        std::string Signature;
        /// A signed armour piece's own level requirement, weight and price, which its modification changed.
        /// Absent for every other item and in records written before they were kept: the template's stay.
        std::optional<int> requiredLevel;
        std::optional<float> Weight;
        std::optional<int> BuyPrice;

        EquipmentData() = default;
        EquipmentData(std::string id, int enumId, int durability, int rarity, int physArmor, int chemArmor,
                      int radArmor, int psiArmor, int maxDurability, std::string signature,
                      std::optional<struct WeaponData> weapon = std::nullopt,
                      std::optional<struct DetectorData> detector = std::nullopt);
    };

    struct PerkData {
        std::string PerkSlotName;
        bool IsOpen = false;

        PerkData() = default;
        PerkData(std::string slotName, bool isOpen) : PerkSlotName(std::move(slotName)), IsOpen(isOpen) {}
    };

    struct FractionData {
        std::string FractionName;
        int FractionReputation = 0;

        FractionData() = default;
        FractionData(std::string name, int reputation)
            : FractionName(std::move(name)), FractionReputation(reputation) {}
    };

    struct FactionQuestData {
        int Id = 0;
        std::string FactionType;
        int QuestType = 0;  ///< the faction-quest kind, by its number
        std::string QuestNamekey;
        int CurrentValue = 0;
        int TargetValue = 0;
        std::string TargetNamekey;
        std::string TargetItemNamekey;
        int CurrentItemValue = 0;
        int TargetItemValue = 0;
        std::string LocationNamekey;
        int RewardMoney = 0;
        int RewardExp = 0;

        FactionQuestData() = default;
        /// The arguments come in this order, which is not the order of the fields.
        FactionQuestData(int id, int questType, std::string questNamekey, int currentValue, int targetValue,
                         std::string targetNamekey, std::string locationNamekey, int rewardMoney, int rewardExp,
                         std::string factionType, std::string targetItemNamekey, int targetItemValue,
                         int currentItemValue);
    };

    /// One magazine read; two are the same magazine when their names are.
    struct MagazineData {
        std::string AttributeName;

        MagazineData() = default;
        explicit MagazineData(std::string name) : AttributeName(std::move(name)) {}
        bool operator==(const MagazineData& other) const { return AttributeName == other.AttributeName; }
    };

    /// The slots of a workbench; no file holds it.
    struct WorkbenchData {
        std::optional<ItemData> MainSlotItem;
        std::optional<ItemData> ToolSlotItem;
        std::vector<std::optional<ItemData>> DetailSlotItems;

        WorkbenchData() = default;
        WorkbenchData(std::optional<ItemData> mainSlot, std::optional<ItemData> toolSlot,
                      std::vector<std::optional<ItemData>> detailSlots)
            : MainSlotItem(std::move(mainSlot)),
              ToolSlotItem(std::move(toolSlot)),
              DetailSlotItems(std::move(detailSlots)) {}
    };

    /// The character's numbers.
    struct Stats {
        int rubles = 0;
        int euro = 0;
        int vitality = 0;
        int agility = 0;
        int perception = 0;
        int strength = 0;
        int intelligence = 0;
        int luck = 0;
        int SkillPoints = 0;
        int CurrentHealth = 0;
        int AdditionalMaxHealth = 0;
        int CurrentStamina = 0;
        int CurrentThirst = 0;
        int CurrentHunger = 0;
        int CurrentRadiation = 0;
        std::optional<std::string> Class;  ///< the class name
        MinMaxValue pistol;
        MinMaxValue automatic;
        MinMaxValue shotgun;
        MinMaxValue sniperRifle;
        MinMaxValue melee;
        MinMaxValue explosion;
        MinMaxValue medicine;
        MinMaxValue craft;
        MinMaxValue trade;
        MinMaxValue weight;
        int pistolExp = 0;
        int automaticExp = 0;
        int shotgunExp = 0;
        int sniperRifleExp = 0;
        int meleeExp = 0;
        int explosionExp = 0;
        int medicineExp = 0;
        int craftExp = 0;
        int tradeExp = 0;
        int weightExp = 0;
    };

    /// Slot contents in slot order; an empty slot is an absent entry.
    using ItemList = std::optional<std::vector<std::optional<ItemData>>>;
    using EquipmentList = std::optional<std::vector<std::optional<EquipmentData>>>;
    using WeaponList = std::optional<std::vector<WeaponData>>;
    /// The weapons of a stand in rack order; an empty place is an absent entry.
    using StandList = std::optional<std::vector<std::optional<StandWeaponData>>>;

    std::string CharacterName;
    int level = 1;
    int exp = 0;
    DefaultSkin defaultSkin;
    EquipmentList equipment;
    std::optional<EquipmentData> activeWeapon;  ///< nothing sets it
    ItemList inventory;
    /// What lay in the cells of the toolset window (the item, then the toolsets) and of the repairer's window
    /// when the items were saved: three entries, stored only while one of them holds an item.
    ItemList WindowCellsInventory;
    ItemList Sector_12StashInventory;
    WeaponList Sector_12WeaponData;    ///< reserved
    ItemList Sector_13StashInventory;  ///< also the stash of any sector without a key of its own
    WeaponList Sector_13WeaponData;    ///< reserved
    ItemList Sector_19StashInventory;
    ItemList Sector_20StashInventory;
    ItemList Sector_6StashInventory;
    ItemList Sector_14StashInventory;
    WeaponList Sector_19WeaponData;     ///< reserved
    ItemList CommonStashInventory;      ///< meaningful in the common file
    WeaponList CommonStashhWeaponData;  ///< reserved; the key is spelled so
    ItemList MainStandInventory;        ///< reserved
    ItemList AdditiveStandInventory;    ///< reserved
    StandList MainStandWeaponData;      ///< meaningful in the common file
    StandList AdditiveStandWeaponData;  ///< meaningful in the common file
    std::optional<std::vector<std::string>> VisitedLocations;
    std::optional<std::vector<PerkData>> Perks;
    std::optional<std::vector<PerkData>> ActivePerks;
    WeaponList Weapons;
    std::optional<std::vector<DetectorData>> Detectors;
    std::optional<std::vector<std::string>> Friends;
    std::optional<std::vector<FractionData>> Fractions;
    std::optional<std::string> CurrentSector;  ///< a location key, such as "Sector_13"
    Stats stats;
    std::optional<std::vector<FactionQuestData>> FactionQuests;
    bool IsStrengthMagazineUsed = false;      ///< reserved
    bool IsLuckMagazineUsed = false;          ///< reserved
    bool IsIntelligenceMagazineUsed = false;  ///< reserved
    bool IsAgilityMagazineUsed = false;       ///< reserved
    bool IsVitalityMagazineUsed = false;      ///< reserved
    std::vector<MagazineData> Magazines;
    Vector2Serialized CurrentPosition;  ///< set only when a bar-hub save is resumed; nothing reads it
    /// The scene in which the character resumes: a location key without "_". Stored last.
    std::string CurrentScene = "Sector13";

    /// The character name of the files that this record was read from (its file is StoredAs + ".json"), which
    /// may differ from CharacterName in a file renamed outside the game; empty for a record that was not read
    /// from the save folder. Not part of the stored form.
    std::string StoredAs;

    /// Sets CurrentScene; writes nothing.
    void SetCurrentScene(std::string_view sceneName) { CurrentScene = sceneName; }
    /// Called when the character is chosen in the menu, with its stored sector key without "_": a save taken
    /// in the bar hub resumes in the sector below it. Then writes the record (SaveLoad::SaveGame).
    void CheckForBarScene(std::string_view sceneName);
    /// CurrentPosition becomes the save-zone position of the current location; then writes the record.
    void SetNewSpawnPositionAsSaveZone();

    /// The stored form: compact JSON, keys in the order above.
    std::string GetAsJson() const;
    /// Reads a stored form; throws SaveFormatError when the text is not JSON, not an object or holds a key
    /// of the wrong kind.
    static SessionData FromJson(std::string_view text);
};

/// A stored text that does not hold the record it should.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The records as JSON values, for the save files and for items sent between players. Keys are written in
// declaration order; readers take the rules of SessionData.
void to_json(nlohmann::ordered_json& json, const SessionData& record);
void from_json(const nlohmann::ordered_json& json, SessionData& record);
void to_json(nlohmann::ordered_json& json, const SessionData::ItemData& record);
void from_json(const nlohmann::ordered_json& json, SessionData::ItemData& record);
void to_json(nlohmann::ordered_json& json, const SessionData::EquipmentData& record);
void from_json(const nlohmann::ordered_json& json, SessionData::EquipmentData& record);
void to_json(nlohmann::ordered_json& json, const SessionData::WeaponData& record);
void from_json(const nlohmann::ordered_json& json, SessionData::WeaponData& record);
void to_json(nlohmann::ordered_json& json, const SessionData::DetectorData& record);
void from_json(const nlohmann::ordered_json& json, SessionData::DetectorData& record);
void to_json(nlohmann::ordered_json& json, const SessionData::SparePartData& record);
void from_json(const nlohmann::ordered_json& json, SessionData::SparePartData& record);

/// A record's JSON text (compact, keys in declaration order) and back; the reader throws SaveFormatError.
template <class Record>
std::string RecordToJson(const Record& record);
template <class Record>
Record RecordFromJson(std::string_view text);

}  // namespace greyfen
