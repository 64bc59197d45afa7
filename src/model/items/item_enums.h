/*
 * Defines the item enumerations and, for each one, a table that pairs its values with their
 * enumerator names. EnumName turns a value into text by searching the table of its type, which it
 * finds through the matching specialisation of engine::EnumNames. The tables can stand below
 * EnumName because the lookup depends on the template argument and is resolved when EnumName is
 * instantiated. Such a use must come after the table, so a new enumeration should get its table
 * here. A new enumerator needs an unused explicit number and a row of its own; without the row the
 * code still compiles, but EnumName gives the number.
 */
#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen {

// The enumerations that items, slots, saves and remote calls share. Their numbers are stored in save records
// and sent to other players; content names them by their enumerator names.

enum class ItemType {
    // Zero is a real type, so a value-initialised ItemType{} is Weapon and cannot be told from one
    // that was set on purpose.
    Weapon = 0,
    Consumable = 1,
    Head = 2,
    Body = 3,
    Legs = 4,
    Artifact = 5,
    Backpack = 6,
    Stuff = 7,
    Gadget = 8,
    Talisman = 9,
    // The weapon families listed from here on do not share their numbers with WeaponType: Pistol
    // is 11 here and 0 there, Sniper 13 here and 3 there. Convert between the two by case, never
    // by a cast.
    Automatic = 10,
    Pistol = 11,
    Explosive = 12,
    Sniper = 13,
    Shotgun = 14,
};

/// Both Grenades and Greenade exist, with different numbers.
enum class Category {
    Details = 0,
    Modules = 1,
    Modules2 = 2,
    Trophies = 3,
    Grenades = 4,
    Booster = 5,
    Magazine = 6,
    Ammo = 7,
    Detector = 8,
    Greenade = 9,
    // Talisman is 10 here and in EquipmentType, but 9 in ItemType.
    Talisman = 10,
    Consumables = 11,
};

// Names the kind of place an item is equipped in; Pants::Awake, for example, sets Pants on itself.
// The numbers are not those of ItemType: 0 is Helmet here and Weapon there, so the one must not be
// stored where the other is expected.
enum class EquipmentType {
    Helmet = 0,
    Chest = 1,
    Pants = 2,
    MainWeapon = 3,
    AdditiveWeapon = 4,
    Detector = 5,
    Artifact = 6,
    Backpack = 7,
    Usable = 8,
    Grenade = 9,
    Talisman = 10,
};

// The enumerators are in lower case and their table keeps that spelling, so
// EnumName(DamageType::psi) gives "psi".
enum class DamageType {
    vortex = 0,
    chemical = 1,
    electric = 2,
    physical = 3,
    psi = 4,
    fire = 5,
    frost = 6,
};

/// The kind of a slot.
enum class ItemSlotType {
    characterInventory = 0,
    dropContainer = 1,
    npcTrade = 2,
    tradePanel = 3,
    collectionStand = 4,
    characterTrade = 5,
    module = 6,
    personalStash = 7,
    // Spelled with a capital, unlike the other slot kinds; its table row has the same spelling,
    // and the two should stay alike.
    Npc = 8,
    detailSlot = 9,
};

/// The weapon family, which selects the skill.
enum class WeaponType {
    // Shotgun is 1 both here and in BookBuff, but that is no rule: Pistol is 0 here and 3 there,
    // and Automatic is 2 here and 6 there.
    Pistol = 0,
    Shotgun = 1,
    Automatic = 2,
    Sniper = 3,
    Melee = 4,
};

// Tells which kind of part a Module is. Module has a member with the same name as this type, so
// the class writes ::greyfen::ModuleType to reach the enumeration. A new Module starts as sight.
enum class ModuleType {
    sight = 0,
    launcher = 1,
    silencer = 2,
};

// The value-initialised HandType{} is TwoHanded, because that enumerator has the number 0.
enum class HandType {
    TwoHanded = 0,
    HandsBefore = 1,
};

// Zero means drink here, so this type has no value that stands for "not usable".
enum class UsableItemType {
    drink = 0,
    heal = 1,
    eat = 2,
    read = 3,
};

/// Which experience a book gives.
enum class BookBuff {
    // Experience is the only entry without a matching Max stat in StatType; the other nine each
    // have one, such as Craft and MaxCraft.
    Experience = 0,
    Shotgun = 1,
    Sniper = 2,
    Pistol = 3,
    Craft = 4,
    Medicine = 5,
    Automatic = 6,
    Explosive = 7,
    Melee = 8,
    Trade = 9,
};

/// The stat of the local player that a worn, buff or magazine modifier acts on.
enum class StatType {
    PhysArmor = 0,
    RadArmor = 1,
    ChemicalArmor = 2,
    PsiArmor = 3,
    Stealth = 4,
    Regeneration = 5,
    MoveSpeed = 6,
    SeeDistance = 7,
    MaxHealth = 8,
    MaxHunger = 9,
    Thirst = 10,
    Radiation = 11,
    Energy = 12,
    Weight = 13,
    // The armours do not form one range: four stand at 0 to 3 and four more at 14 to 17. Code that
    // asks whether a stat is an armour has to test both groups.
    GravArmor = 14,
    FireArmor = 15,
    FrostArmor = 16,
    ElectricArmor = 17,
    RoentgenPerTick = 18,
    Vitality = 19,
    Intelligence = 20,
    Agility = 21,
    Strength = 22,
    Luck = 23,
    // The nine skill maximums run from 24 to 32 without a gap, in another order than BookBuff. No
    // fixed offset links the two: Shotgun goes from 1 to 26, but Sniper from 2 to 25. MaxHealth
    // and MaxHunger, at 8 and 9, lie outside this range.
    MaxAutomatic = 24,
    MaxSniper = 25,
    MaxShotgun = 26,
    MaxPistol = 27,
    MaxExplosive = 28,
    MaxTrade = 29,
    MaxCraft = 30,
    MaxMedicine = 31,
    MaxMelee = 32,
};

/// The enumerator name of a value ("PhysArmor"); the number as text for a value outside the list.
template <class E>
requires std::is_enum_v<E> std::string EnumName(E value) {
    // A linear search in table order that returns at the first match, so a value listed twice
    // would get the name of its first row.
    for (const auto& [entry, name] : engine::EnumNames<E>::values)
        if (entry == value) return name;
    // Reached when no row matches, for example for a number cast from stored data:
    // static_cast<ItemType>(42) gives "42". The explicit cast is needed because a scoped
    // enumeration does not convert to a number by itself.
    return std::to_string(static_cast<long long>(value));
}

}  // namespace greyfen

// Placed outside the greyfen namespace, since a specialisation must be declared in a namespace
// that encloses the engine template.
template <>
struct engine::EnumNames<greyfen::ItemType> {
    // The name of the enumeration without its namespace. EnumName does not read it.
    static constexpr const char* typeName = "ItemType";
    // The array takes its size from the rows, so adding one needs no count to be changed. As a
    // static constexpr member it is also inline, which lets many source files include it without a
    // second definition.
    static constexpr std::pair<greyfen::ItemType, const char*> values[] = {
        {greyfen::ItemType::Weapon, "Weapon"},       {greyfen::ItemType::Consumable, "Consumable"},
        {greyfen::ItemType::Head, "Head"},           {greyfen::ItemType::Body, "Body"},
        {greyfen::ItemType::Legs, "Legs"},           {greyfen::ItemType::Artifact, "Artifact"},
        {greyfen::ItemType::Backpack, "Backpack"},   {greyfen::ItemType::Stuff, "Stuff"},
        {greyfen::ItemType::Gadget, "Gadget"},       {greyfen::ItemType::Talisman, "Talisman"},
        {greyfen::ItemType::Automatic, "Automatic"}, {greyfen::ItemType::Pistol, "Pistol"},
        {greyfen::ItemType::Explosive, "Explosive"}, {greyfen::ItemType::Sniper, "Sniper"},
        {greyfen::ItemType::Shotgun, "Shotgun"},
    };
};

// Grenades and Greenade each have a row with their own spelling, so the texts stay distinct as the
// numbers 4 and 9 do.
template <>
struct engine::EnumNames<greyfen::Category> {
    static constexpr const char* typeName = "Category";
    static constexpr std::pair<greyfen::Category, const char*> values[] = {
        {greyfen::Category::Details, "Details"},   {greyfen::Category::Modules, "Modules"},
        {greyfen::Category::Modules2, "Modules2"}, {greyfen::Category::Trophies, "Trophies"},
        {greyfen::Category::Grenades, "Grenades"}, {greyfen::Category::Booster, "Booster"},
        {greyfen::Category::Magazine, "Magazine"}, {greyfen::Category::Ammo, "Ammo"},
        {greyfen::Category::Detector, "Detector"}, {greyfen::Category::Greenade, "Greenade"},
        {greyfen::Category::Talisman, "Talisman"}, {greyfen::Category::Consumables, "Consumables"},
    };
};

// Covers the numbers 0 to 10 without a gap, so EnumName falls back to digits only from 11 up or
// below 0.
template <>
struct engine::EnumNames<greyfen::EquipmentType> {
    static constexpr const char* typeName = "EquipmentType";
    static constexpr std::pair<greyfen::EquipmentType, const char*> values[] = {
        {greyfen::EquipmentType::Helmet, "Helmet"},
        {greyfen::EquipmentType::Chest, "Chest"},
        {greyfen::EquipmentType::Pants, "Pants"},
        {greyfen::EquipmentType::MainWeapon, "MainWeapon"},
        {greyfen::EquipmentType::AdditiveWeapon, "AdditiveWeapon"},
        {greyfen::EquipmentType::Detector, "Detector"},
        {greyfen::EquipmentType::Artifact, "Artifact"},
        {greyfen::EquipmentType::Backpack, "Backpack"},
        {greyfen::EquipmentType::Usable, "Usable"},
        {greyfen::EquipmentType::Grenade, "Grenade"},
        {greyfen::EquipmentType::Talisman, "Talisman"},
    };
};

template <>
struct engine::EnumNames<greyfen::DamageType> {
    static constexpr const char* typeName = "DamageType";
    static constexpr std::pair<greyfen::DamageType, const char*> values[] = {
        {greyfen::DamageType::vortex, "vortex"},     {greyfen::DamageType::chemical, "chemical"},
        {greyfen::DamageType::electric, "electric"}, {greyfen::DamageType::physical, "physical"},
        {greyfen::DamageType::psi, "psi"},           {greyfen::DamageType::fire, "fire"},
        {greyfen::DamageType::frost, "frost"},
    };
};

template <>
struct engine::EnumNames<greyfen::ItemSlotType> {
    static constexpr const char* typeName = "ItemSlotType";
    static constexpr std::pair<greyfen::ItemSlotType, const char*> values[] = {
        {greyfen::ItemSlotType::characterInventory, "characterInventory"},
        {greyfen::ItemSlotType::dropContainer, "dropContainer"},
        {greyfen::ItemSlotType::npcTrade, "npcTrade"},
        {greyfen::ItemSlotType::tradePanel, "tradePanel"},
        {greyfen::ItemSlotType::collectionStand, "collectionStand"},
        {greyfen::ItemSlotType::characterTrade, "characterTrade"},
        {greyfen::ItemSlotType::module, "module"},
        {greyfen::ItemSlotType::personalStash, "personalStash"},
        {greyfen::ItemSlotType::Npc, "Npc"},
        {greyfen::ItemSlotType::detailSlot, "detailSlot"},
    };
};

// Pistol, Shotgun, Automatic and Sniper also appear in the ItemType and BookBuff tables. They do
// not clash, because the template argument selects the table: the text "Pistol" alone does not
// tell which enumeration it came from.
template <>
struct engine::EnumNames<greyfen::WeaponType> {
    static constexpr const char* typeName = "WeaponType";
    static constexpr std::pair<greyfen::WeaponType, const char*> values[] = {
        {greyfen::WeaponType::Pistol, "Pistol"},       {greyfen::WeaponType::Shotgun, "Shotgun"},
        {greyfen::WeaponType::Automatic, "Automatic"}, {greyfen::WeaponType::Sniper, "Sniper"},
        {greyfen::WeaponType::Melee, "Melee"},
    };
};

template <>
struct engine::EnumNames<greyfen::ModuleType> {
    static constexpr const char* typeName = "ModuleType";
    static constexpr std::pair<greyfen::ModuleType, const char*> values[] = {
        {greyfen::ModuleType::sight, "sight"},
        {greyfen::ModuleType::launcher, "launcher"},
        {greyfen::ModuleType::silencer, "silencer"},
    };
};

template <>
struct engine::EnumNames<greyfen::HandType> {
    static constexpr const char* typeName = "HandType";
    static constexpr std::pair<greyfen::HandType, const char*> values[] = {
        {greyfen::HandType::TwoHanded, "TwoHanded"},
        {greyfen::HandType::HandsBefore, "HandsBefore"},
    };
};

template <>
struct engine::EnumNames<greyfen::UsableItemType> {
    static constexpr const char* typeName = "UsableItemType";
    static constexpr std::pair<greyfen::UsableItemType, const char*> values[] = {
        {greyfen::UsableItemType::drink, "drink"},
        {greyfen::UsableItemType::heal, "heal"},
        {greyfen::UsableItemType::eat, "eat"},
        {greyfen::UsableItemType::read, "read"},
    };
};

template <>
struct engine::EnumNames<greyfen::BookBuff> {
    static constexpr const char* typeName = "BookBuff";
    static constexpr std::pair<greyfen::BookBuff, const char*> values[] = {
        {greyfen::BookBuff::Experience, "Experience"}, {greyfen::BookBuff::Shotgun, "Shotgun"},
        {greyfen::BookBuff::Sniper, "Sniper"},         {greyfen::BookBuff::Pistol, "Pistol"},
        {greyfen::BookBuff::Craft, "Craft"},           {greyfen::BookBuff::Medicine, "Medicine"},
        {greyfen::BookBuff::Automatic, "Automatic"},   {greyfen::BookBuff::Explosive, "Explosive"},
        {greyfen::BookBuff::Melee, "Melee"},           {greyfen::BookBuff::Trade, "Trade"},
    };
};

// Holds 33 rows for the numbers 0 to 32. Nothing checks at compile time that a stat has its row,
// so extend the enumeration and this table together.
template <>
struct engine::EnumNames<greyfen::StatType> {
    static constexpr const char* typeName = "StatType";
    static constexpr std::pair<greyfen::StatType, const char*> values[] = {
        {greyfen::StatType::PhysArmor, "PhysArmor"},
        {greyfen::StatType::RadArmor, "RadArmor"},
        {greyfen::StatType::ChemicalArmor, "ChemicalArmor"},
        {greyfen::StatType::PsiArmor, "PsiArmor"},
        {greyfen::StatType::Stealth, "Stealth"},
        {greyfen::StatType::Regeneration, "Regeneration"},
        {greyfen::StatType::MoveSpeed, "MoveSpeed"},
        {greyfen::StatType::SeeDistance, "SeeDistance"},
        {greyfen::StatType::MaxHealth, "MaxHealth"},
        {greyfen::StatType::MaxHunger, "MaxHunger"},
        {greyfen::StatType::Thirst, "Thirst"},
        {greyfen::StatType::Radiation, "Radiation"},
        {greyfen::StatType::Energy, "Energy"},
        {greyfen::StatType::Weight, "Weight"},
        {greyfen::StatType::GravArmor, "GravArmor"},
        {greyfen::StatType::FireArmor, "FireArmor"},
        {greyfen::StatType::FrostArmor, "FrostArmor"},
        {greyfen::StatType::ElectricArmor, "ElectricArmor"},
        {greyfen::StatType::RoentgenPerTick, "RoentgenPerTick"},
        {greyfen::StatType::Vitality, "Vitality"},
        {greyfen::StatType::Intelligence, "Intelligence"},
        {greyfen::StatType::Agility, "Agility"},
        {greyfen::StatType::Strength, "Strength"},
        {greyfen::StatType::Luck, "Luck"},
        {greyfen::StatType::MaxAutomatic, "MaxAutomatic"},
        {greyfen::StatType::MaxSniper, "MaxSniper"},
        {greyfen::StatType::MaxShotgun, "MaxShotgun"},
        {greyfen::StatType::MaxPistol, "MaxPistol"},
        {greyfen::StatType::MaxExplosive, "MaxExplosive"},
        {greyfen::StatType::MaxTrade, "MaxTrade"},
        {greyfen::StatType::MaxCraft, "MaxCraft"},
        {greyfen::StatType::MaxMedicine, "MaxMedicine"},
        {greyfen::StatType::MaxMelee, "MaxMelee"},
    };
};
