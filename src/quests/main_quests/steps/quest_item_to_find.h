#pragma once

#include "engine/assets/record_schema.h"
#include "engine/scene/schema.h"

#include <string>
#include <utility>

namespace greyfen {

/// One item that a delivery step asks for.
struct QuestItemToFind {
    /// The localisation group of an item's name.
    enum class typeEnum {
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
        SparePart = 10,
    };

    /// The id of the item taken on delivery.
    std::string ItemID;
    /// The name key counted in the inventory.
    std::string Namekey;
    int RequiredAmount = 1;
    bool IsItemFound = false;
    /// The rarity whose colour the description uses.
    std::string Quality;
    typeEnum ItemType = typeEnum::Stuff;

    static void Describe(engine::RecordSchema<QuestItemToFind>& schema) {
        schema.Optional("ItemID", &QuestItemToFind::ItemID);
        schema.Required("Namekey", &QuestItemToFind::Namekey);
        schema.Optional("RequiredAmount", &QuestItemToFind::RequiredAmount);
        schema.Optional("IsItemFound", &QuestItemToFind::IsItemFound);
        schema.Optional("Quality", &QuestItemToFind::Quality);
        schema.Optional("ItemType", &QuestItemToFind::ItemType);
    }
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::QuestItemToFind::typeEnum> {
    using E = greyfen::QuestItemToFind::typeEnum;
    static constexpr const char* typeName = "typeEnum";
    static constexpr std::pair<E, const char*> values[] = {
        {E::Weapon, "Weapon"}, {E::Consumable, "Consumable"}, {E::Head, "Head"},           {E::Body, "Body"},
        {E::Legs, "Legs"},     {E::Artifact, "Artifact"},     {E::Backpack, "Backpack"},   {E::Stuff, "Stuff"},
        {E::Gadget, "Gadget"}, {E::Talisman, "Talisman"},     {E::SparePart, "SparePart"},
    };
};
