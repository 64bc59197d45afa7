/*
 * Pins down the JSON text of a saved record: its keys, their order, its defaults, and how
 * forgiving the reader is. FullRecord builds a record with nested parts and empty slots, which the
 * tests turn into text with GetAsJson and back with FromJson. Missing and unknown keys are
 * accepted, a value of the wrong kind refuses the whole text with SaveFormatError, and a few kinds
 * of damage are mended in place. Comparisons often go by the text of two records, which covers the
 * written fields at once.
 */
#include "core/saves/session_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using ::testing::ElementsAreArray;

// Takes ordered_json because the plain json type sorts its keys by name, which would hide the
// stored order.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Fills lists, nested records and empty slots with values that differ from the defaults, so that a
// field lost on the way shows up as a difference. Tests refer to its entries by index, so new ones
// belong at the end of a list.
SessionData FullRecord() {
    SessionData record;
    // Cyrillic letters, a hyphen and a dot in the name show that the text form keeps them.
    record.CharacterName = "Вера-2.0";
    record.level = 7;
    record.exp = 1234;
    record.defaultSkin = {1, 2, 3, 4};
    // The picture bytes include 0 and 255, so code that stops at a zero byte or takes bytes for
    // signed text would fail the round trip.
    SessionData::WeaponData weapon("pm_rare", 4, 8, "sight_red", "", {0x89, 'P', 'N', 'G', 0, 255}, 70, 31, 64, 8, 90,
                                   1, "Ilya", 3, false);
    // The empty optional in the middle is an empty slot. It has to keep its place, because the
    // position in the list is the slot.
    record.equipment = std::vector<std::optional<SessionData::EquipmentData>>{
        SessionData::EquipmentData("helmet_tin", 0, 40, 2, 12, 3, 4, 5, 80, "Ilya"), std::nullopt,
        SessionData::EquipmentData("pm_rare", 4, 70, 1, 0, 0, 0, 0, 90, "", weapon)};
    // The filled entries differ in kind: a plain item, one with detector data and one with spare
    // part data, which is also marked broken by the last argument. The nullopt arguments before
    // them stand for the nested records that an item does not have.
    record.inventory = std::vector<std::optional<SessionData::ItemData>>{
        SessionData::ItemData("bandage", 5, 0, 0, "", 0, 0, 0, 0, 0), std::nullopt,
        SessionData::ItemData("detector_echo", 1, 0, 1, "", 0, 0, 0, 0, 0, std::nullopt,
                              SessionData::DetectorData(55, "detector_echo")),
        SessionData::ItemData("part_spring", 2, 0, 6, "", 0, 0, 0, 0, 0, std::nullopt, std::nullopt,
                              SessionData::SparePartData("pm_common", "Weapon", "Pistol", "part_spring"), true)};
    // The same weapon also sits inside the third piece of equipment, so it is written both as a
    // nested record and as a list entry of its own.
    record.Weapons = std::vector<SessionData::WeaponData>{weapon};
    record.VisitedLocations = std::vector<std::string>{"Sector_13", "Sector_14"};
    record.Perks = std::vector<SessionData::PerkData>{{"Careful", true}};
    record.Fractions = std::vector<SessionData::FractionData>{{"Bandits", -40}};
    record.FactionQuests = std::vector<SessionData::FactionQuestData>{SessionData::FactionQuestData(
        9, 2, "Quests.Find", 1, 3, "Creatures.Rat", "Sector_13", 500, 120, "Loners", "Artifact.Jelly", 2, 1)};
    record.CurrentSector = "Sector_14";
    record.stats.rubles = 900;
    record.stats.Class = "Scout";
    record.stats.pistol = {3, 10};
    record.stats.weightExp = 17;
    record.Magazines = {SessionData::MagazineData("strength")};
    record.CurrentPosition = Vector2Serialized(glm::vec2(0.5f, -142));
    record.CurrentScene = "Sector14";
    return record;
}

// A default record already writes all its keys, with null for lists that are not there. The parsed
// text must stay in ordered_json, or the order could not be checked.
TEST(SessionData, WritesEveryKeyInTheStoredOrder) {
    const auto json = nlohmann::ordered_json::parse(SessionData().GetAsJson());
    // These are stored names and must stay as spelled, the double h in CommonStashhWeaponData
    // included. The reader ignores unknown keys and gives missing ones their default, so a renamed
    // key would lose its value from older saves without an error.
    const std::vector<std::string> expected = {"CharacterName",
                                               "level",
                                               "exp",
                                               "defaultSkin",
                                               "equipment",
                                               "activeWeapon",
                                               "inventory",
                                               "Sector_12StashInventory",
                                               "Sector_12WeaponData",
                                               "Sector_13StashInventory",
                                               "Sector_13WeaponData",
                                               "Sector_19StashInventory",
                                               "Sector_20StashInventory",
                                               "Sector_6StashInventory",
                                               "Sector_14StashInventory",
                                               "Sector_19WeaponData",
                                               "CommonStashInventory",
                                               "CommonStashhWeaponData",
                                               "MainStandInventory",
                                               "AdditiveStandInventory",
                                               "MainStandWeaponData",
                                               "AdditiveStandWeaponData",
                                               "VisitedLocations",
                                               "Perks",
                                               "ActivePerks",
                                               "Weapons",
                                               "Detectors",
                                               "Friends",
                                               "Fractions",
                                               "CurrentSector",
                                               "stats",
                                               "FactionQuests",
                                               "IsStrengthMagazineUsed",
                                               "IsLuckMagazineUsed",
                                               "IsIntelligenceMagazineUsed",
                                               "IsAgilityMagazineUsed",
                                               "IsVitalityMagazineUsed",
                                               "Magazines",
                                               "CurrentPosition",
                                               "CurrentScene"};
    // ElementsAreArray compares position by position, so a key that is added, dropped or moved
    // fails the test.
    EXPECT_THAT(KeysOf(json), ElementsAreArray(expected));
    EXPECT_THAT(KeysOf(json["stats"]), ElementsAreArray(std::vector<std::string>{"rubles",
                                                                                 "euro",
                                                                                 "vitality",
                                                                                 "agility",
                                                                                 "perception",
                                                                                 "strength",
                                                                                 "intelligence",
                                                                                 "luck",
                                                                                 "SkillPoints",
                                                                                 "CurrentHealth",
                                                                                 "AdditionalMaxHealth",
                                                                                 "CurrentStamina",
                                                                                 "CurrentThirst",
                                                                                 "CurrentHunger",
                                                                                 "CurrentRadiation",
                                                                                 "Class",
                                                                                 "pistol",
                                                                                 "automatic",
                                                                                 "shotgun",
                                                                                 "sniperRifle",
                                                                                 "melee",
                                                                                 "explosion",
                                                                                 "medicine",
                                                                                 "craft",
                                                                                 "trade",
                                                                                 "weight",
                                                                                 "pistolExp",
                                                                                 "automaticExp",
                                                                                 "shotgunExp",
                                                                                 "sniperRifleExp",
                                                                                 "meleeExp",
                                                                                 "explosionExp",
                                                                                 "medicineExp",
                                                                                 "craftExp",
                                                                                 "tradeExp",
                                                                                 "weightExp"}));
    // The defaults as stored: no lists, a fresh skin and stats, an empty list of magazines.
    EXPECT_EQ(json["level"], 1);
    // A list that is not there is written as null, which is different from an empty list.
    EXPECT_TRUE(json["inventory"].is_null());
    EXPECT_TRUE(json["stats"]["Class"].is_null());
    // Magazines is the exception among the lists checked here: it is a plain list and not an
    // optional one, so without entries it is written as [] and not as null.
    EXPECT_EQ(json["Magazines"], nlohmann::ordered_json::array());
    EXPECT_EQ(json["CurrentScene"], "Sector13");
    EXPECT_EQ(json["defaultSkin"].dump(), R"({"HeadId":0,"BodyId":0,"LegsId":0,"HandsId":0})");
}

// The nested kinds share many keys but not their order: an item has count, SparePartData and
// IsBroken, which equipment lacks, and a weapon puts enumId after its sight and launcher. So the
// lists are spelled out one by one.
TEST(SessionData, NestedRecordsKeepTheirKeyOrder) {
    const auto full = nlohmann::ordered_json::parse(FullRecord().GetAsJson());
    // Index 3 is the spare part, but an item writes its whole set of keys whatever its kind; the
    // nested records that it lacks are null.
    EXPECT_THAT(KeysOf(full["inventory"][3]),
                ElementsAreArray(std::vector<std::string>{
                    "Id", "count", "Durability", "WeaponData", "DetectorData", "SparePartData", "RarityType",
                    "PhysArmor", "ChemArmor", "RadArmor", "PsiArmor", "MaxDurability", "Signature", "IsBroken"}));
    EXPECT_THAT(KeysOf(full["equipment"][0]),
                ElementsAreArray(std::vector<std::string>{"Id", "enumId", "Durability", "WeaponData", "DetectorData",
                                                          "RarityType", "PhysArmor", "ChemArmor", "RadArmor",
                                                          "PsiArmor", "MaxDurability", "Signature"}));
    EXPECT_THAT(KeysOf(full["Weapons"][0]), ElementsAreArray(std::vector<std::string>{
                                                "Id", "SightID", "LauncherID", "enumId", "Durability", "CurrentAmmo",
                                                "byteSpriteAway", "Damage", "Accuracy", "MaxAmmo", "MaxDurability",
                                                "RarityType", "Signature", "requiredSkillLevel", "IsBroken"}));
    // The stored order is not the order of the constructor's arguments: FactionType is second here
    // and tenth there.
    EXPECT_THAT(KeysOf(full["FactionQuests"][0]),
                ElementsAreArray(std::vector<std::string>{"Id", "FactionType", "QuestType", "QuestNamekey",
                                                          "CurrentValue", "TargetValue", "TargetNamekey",
                                                          "TargetItemNamekey", "CurrentItemValue", "TargetItemValue",
                                                          "LocationNamekey", "RewardMoney", "RewardExp"}));
    EXPECT_TRUE(full["inventory"][1].is_null());                  // an empty slot
    // Six bytes make two groups of three, and so eight characters without padding.
    EXPECT_EQ(full["Weapons"][0]["byteSpriteAway"], "iVBORwD/");  // bytes as Base64 text
    EXPECT_EQ(
        full["inventory"][3]["SparePartData"].dump(),
        R"({"usedItem":"pm_common","sparePartItemCategory":"Weapon","sparePartItemType":"Pistol","Id":"part_spring"})");
}

// GetAsJson has to match the library byte for byte: compact, with letters outside ASCII left as
// they are, and with invalid UTF-8 replaced and not thrown on. Anyone who changes how the text is
// written has to keep to these settings.
TEST(SessionData, ComesBackWhole) {
    SessionData record = FullRecord();
    // Covers a quote, a backslash, a line break and a control character that has no short escape.
    record.stats.Class = "Sc\"out\\\n\x01";  // text that needs escaping
    // Unlike 0.5, the value 0.1 has no exact binary form, so this checks that enough digits are
    // printed to get the same float back.
    record.CurrentPosition.x = 0.1f;
    // The text is what the JSON library itself prints of the record.
    EXPECT_EQ(record.GetAsJson(),
              nlohmann::ordered_json(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    const SessionData read = SessionData::FromJson(record.GetAsJson());
    // Comparing the two texts covers every written field, while the checks below look at values
    // that a loss on both sides could hide.
    EXPECT_EQ(read.GetAsJson(), record.GetAsJson());
    EXPECT_EQ(read.CharacterName, "Вера-2.0");
    ASSERT_TRUE(read.inventory);
    ASSERT_EQ(read.inventory->size(), 4u);
    // The null between two items comes back as an empty slot, so the items after it keep their
    // index.
    EXPECT_FALSE((*read.inventory)[1]);
    EXPECT_EQ((*read.inventory)[2]->DetectorData->Charge, 55);
    // The bytes went through Base64 text and must be the same six again, zero byte included.
    EXPECT_EQ(read.Weapons->front().byteSpriteAway, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 255}));
    EXPECT_EQ(read.stats.pistol, MinMaxValue(3, 10));
    EXPECT_EQ(read.CurrentPosition.GetVector(), glm::vec2(0.1f, -142));
}

// The constructor takes a long row of numbers and strings, so two swapped arguments would still
// compile. Reading the fields one by one is what catches a swap.
TEST(SessionData, AFactionQuestIsBuiltFromItsArgumentOrder) {
    const SessionData::FactionQuestData quest(9, 2, "Quests.Find", 1, 3, "Creatures.Rat", "Sector_13", 500, 120,
                                              "Loners", "Artifact.Jelly", 2, 1);
    EXPECT_EQ(quest.Id, 9);
    EXPECT_EQ(quest.QuestType, 2);
    EXPECT_EQ(quest.CurrentValue, 1);
    EXPECT_EQ(quest.TargetValue, 3);
    EXPECT_EQ(quest.TargetNamekey, "Creatures.Rat");
    EXPECT_EQ(quest.LocationNamekey, "Sector_13");
    EXPECT_EQ(quest.RewardMoney, 500);
    EXPECT_EQ(quest.RewardExp, 120);
    EXPECT_EQ(quest.FactionType, "Loners");
    EXPECT_EQ(quest.TargetItemNamekey, "Artifact.Jelly");
    // Mind the order of the item pair: the target, 2, comes before the current value, 1. For
    // CurrentValue and TargetValue it is the other way round, 1 and then 3.
    EXPECT_EQ(quest.TargetItemValue, 2);
    EXPECT_EQ(quest.CurrentItemValue, 1);
    // Two separate objects with the same text are equal, so magazines are compared by content.
    EXPECT_EQ(SessionData::MagazineData("luck"), SessionData::MagazineData("luck"));
    EXPECT_NE(SessionData::MagazineData("luck"), SessionData::MagazineData("strength"));
}

TEST(SessionData, AbsentKeysKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // Stands for a save with few keys, holding an unknown nested object and null entries in two
    // kinds of list.
    const auto read = SessionData::FromJson(
        R"({"CharacterName":"Old","level":4,"inventory":[null,{"Id":"tin","count":2}],"stats":{"rubles":5},)"
        R"("somethingElse":{"deep":[1,2]},"Friends":["A",null,"B"]})");
    EXPECT_EQ(read.CharacterName, "Old");
    EXPECT_EQ(read.level, 4);
    EXPECT_TRUE(read.Magazines.empty());
    EXPECT_EQ(read.CurrentScene, "Sector13");
    // These two have no default value and stay empty, while CurrentScene above falls back to
    // Sector13. Code that uses them has to test them first.
    EXPECT_FALSE(read.Weapons);
    EXPECT_FALSE(read.CurrentSector);
    EXPECT_EQ(read.stats.rubles, 5);
    EXPECT_FALSE(read.stats.Class);
    // A null in the inventory is an empty slot and still counts, which makes two entries.
    ASSERT_EQ(read.inventory->size(), 2u);
    EXPECT_EQ((*read.inventory)[1]->Id, "tin");
    EXPECT_EQ((*read.inventory)[1]->Signature, "");
    // In a list of plain texts a null has no meaning as a place, so it is left out: three entries
    // become two.
    EXPECT_EQ(*read.Friends, (std::vector<std::string>{"A", "B"}));
    // A whole number written as a number with a point still reads.
    EXPECT_EQ(SessionData::FromJson(R"({"level":3.0})").level, 3);
}

TEST(SessionData, AKeyOfTheWrongKindMakesTheTextUnreadable) {
    // One bad value anywhere refuses the whole text, nested ones included. 1.5 has a fraction and
    // cannot be a level; 99999999999 is above 2147483647, the largest value of a 32-bit int. The
    // last three cases fail as a whole: a list in place of an object, a text cut off after a
    // comma, and an empty text.
    const char* cases[] = {
        R"({"level":"seven"})",
        R"({"level":1.5})",
        R"({"level":null})",
        R"({"level":99999999999})",
        R"({"CharacterName":12})",
        R"({"inventory":{"Id":"tin"}})",
        R"({"inventory":[5]})",
        R"({"stats":[1]})",
        R"({"stats":{"Class":3}})",
        R"({"IsLuckMagazineUsed":1})",
        R"({"Weapons":[{"byteSpriteAway":5}]})",
        R"({"CurrentPosition":{"x":"left"}})",
        R"([{"CharacterName":"A"}])",
        R"({"CharacterName":"A",)",
        "",
    };
    // The expected type is SaveFormatError, so callers can catch that one type and need not know
    // the exceptions of the JSON library.
    for (const char* text : cases) EXPECT_THROW(SessionData::FromJson(text), SaveFormatError) << text;
}

// These are the exceptions to the strict rule of the test before: the damaged part falls back to
// its default and the rest of the record is kept.
TEST(SessionData, ANullListAPositionThatIsNoPointOrAPictureThatIsNoBase64LeaveTheRestReadable) {
    // A null for Magazines gives an empty list, although the member is not optional. A null for
    // level, by contrast, is refused.
    const auto magazines = SessionData::FromJson(R"({"CharacterName":"A","level":3,"Magazines":null})");
    EXPECT_EQ(magazines.level, 3);
    EXPECT_TRUE(magazines.Magazines.empty());

    // The largest float is about 3.4e38, so 1e39 and -1e300 are good JSON numbers that do not fit.
    // One bad coordinate resets both: y is -142 in the first two cases, yet the result is (0, 0).
    for (const char* position : {R"({"x":null,"y":-142})", R"({"x":1e39,"y":-142})", R"({"x":2,"y":-1e300})"}) {
        // Declared outside the macro, because the checks after it still need the value.
        SessionData read;
        ASSERT_NO_THROW(read = SessionData::FromJson(std::string(R"({"level":3,"CurrentPosition":)") + position + "}"))
            << position;
        EXPECT_EQ(read.level, 3) << position;
        EXPECT_EQ(read.CurrentPosition.GetVector(), glm::vec2(0, 0)) << position;
    }
    // A position that went wrong in play is written as the JSON library writes it, and read back as the default.
    SessionData lost = FullRecord();
    // JSON has no form for NaN, and the library writes null in its place. That is the first of the
    // position cases above.
    lost.CurrentPosition.x = std::numeric_limits<float>::quiet_NaN();
    SessionData expected = FullRecord();
    expected.CurrentPosition = Vector2Serialized();
    // The texts are compared, not the records: apart from the position, nothing in the full record
    // may have changed.
    EXPECT_EQ(SessionData::FromJson(lost.GetAsJson()).GetAsJson(), expected.GetAsJson());

    // The value is text, as it should be, but no Base64, so the picture alone is dropped. A number
    // under the same key, as in the test before, makes the whole text unreadable.
    const auto pictured = SessionData::FromJson(R"({"Weapons":[{"Id":"pm","Damage":31,"byteSpriteAway":"no!"}]})");
    ASSERT_EQ(pictured.Weapons->size(), 1u);
    EXPECT_EQ(pictured.Weapons->front().Damage, 31);
    EXPECT_TRUE(pictured.Weapons->front().byteSpriteAway.empty());
}

TEST(SessionData, ItemRecordsTravelAsTextOfTheirOwn) {
    // The arguments run Id, count, Durability, RarityType, Signature, then the four armor values
    // and MaxDurability. In the text below the signature comes near the end.
    const SessionData::ItemData item("helmet_tin", 1, 40, 2, "Ilya", 12, 3, 4, 5, 80);
    // The exact text is expected here, so the order of the keys, the nulls for missing nested
    // records and the lack of blanks all count.
    const std::string text = RecordToJson(item);
    EXPECT_EQ(text, R"({"Id":"helmet_tin","count":1,"Durability":40,"WeaponData":null,"DetectorData":null,)"
                    R"("SparePartData":null,"RarityType":2,"PhysArmor":12,"ChemArmor":3,"RadArmor":4,"PsiArmor":5,)"
                    R"("MaxDurability":80,"Signature":"Ilya","IsBroken":false})");
    // Reading the text and writing it again must change nothing.
    EXPECT_EQ(RecordToJson(RecordFromJson<SessionData::ItemData>(text)), text);
    // A single record follows the same rule as a whole save: a value of the wrong kind throws.
    EXPECT_THROW(RecordFromJson<SessionData::WeaponData>("{\"Damage\":\"x\"}"), SaveFormatError);
}

// The default of 1 matters for stored items without a count: with 0 they would come back as empty
// stacks.
TEST(SessionData, AnItemRecordWithoutACountHoldsOneUnit) {
    EXPECT_EQ(SessionData::ItemData().count, 1);
    // The first entry has no count and takes the default; the second one says 0, which must not be
    // mistaken for a missing value.
    const auto stored = SessionData::FromJson(R"({"inventory":[{"Id":"bandage"},{"Id":"ammo","count":0}]})");
    ASSERT_EQ(stored.inventory->size(), 2u);
    EXPECT_EQ(stored.inventory->at(0)->count, 1);
    EXPECT_EQ(stored.inventory->at(1)->count, 0);  // a stored count stays as it is
}

}  // namespace
}  // namespace greyfen
