#pragma once

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace greyfen {

/// A named passive ability of the player's character, one in each slot of the perk list: its key, costs,
/// requirements, icon and colour. Learning and the requirement checks join it with the perk window.
class Perk final : public engine::Component {
public:
    /// The characteristic a perk requires, which is also its group (icon folder, colour).
    enum class сharacteristicEnum : std::int32_t {
        Vitality = 0,
        Strength = 1,
        Intelligence = 2,
        Agility = 3,
        Luck = 4,
        Perception = 5,
    };
    enum class skillsEnum : std::int32_t {
        Pistols = 0,
        Automatic = 1,
        Shotguns = 2,
        Snipers = 3,
        Explosive = 4,
        Medicine = 5,
        Craft = 6,
        Trade = 7,
    };

    static void Describe(engine::Schema<Perk>& schema);

    std::shared_ptr<const engine::Sprite> sprite;
    std::string requiredDesc;
    std::string namekey;
    int requiredLevel = 0;
    int requiredPoints = 0;
    int сharacteristicRequiredPoints = 0;
    сharacteristicEnum сharacteristic = сharacteristicEnum::Vitality;
    int skillRequiredPoints = 0;
    skillsEnum skill = skillsEnum::Pistols;
    bool isMustOpen = false;
    bool isOpen = false;
    std::shared_ptr<const engine::Sprite> Icon;
    engine::Color perkColor = engine::Color::White();

    /// The requirement text, kept in requiredDesc.
    std::string RequiredDescription();
    /// Learns the perk.
    void StudyPerk();
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::Perk::сharacteristicEnum> {
    static constexpr const char* typeName = "сharacteristicEnum";
    static constexpr std::pair<greyfen::Perk::сharacteristicEnum, const char*> values[] = {
        {greyfen::Perk::сharacteristicEnum::Vitality, "Vitality"},
        {greyfen::Perk::сharacteristicEnum::Strength, "Strength"},
        {greyfen::Perk::сharacteristicEnum::Intelligence, "Intelligence"},
        {greyfen::Perk::сharacteristicEnum::Agility, "Agility"},
        {greyfen::Perk::сharacteristicEnum::Luck, "Luck"},
        {greyfen::Perk::сharacteristicEnum::Perception, "Perception"},
    };
};

template <>
struct engine::EnumNames<greyfen::Perk::skillsEnum> {
    static constexpr const char* typeName = "skillsEnum";
    static constexpr std::pair<greyfen::Perk::skillsEnum, const char*> values[] = {
        {greyfen::Perk::skillsEnum::Pistols, "Pistols"},     {greyfen::Perk::skillsEnum::Automatic, "Automatic"},
        {greyfen::Perk::skillsEnum::Shotguns, "Shotguns"},   {greyfen::Perk::skillsEnum::Snipers, "Snipers"},
        {greyfen::Perk::skillsEnum::Explosive, "Explosive"}, {greyfen::Perk::skillsEnum::Medicine, "Medicine"},
        {greyfen::Perk::skillsEnum::Craft, "Craft"},         {greyfen::Perk::skillsEnum::Trade, "Trade"},
    };
};

namespace greyfen {

inline void Perk::Describe(engine::Schema<Perk>& schema) {
    schema.Required("namekey", &Perk::namekey);
    schema.Optional("requiredLevel", &Perk::requiredLevel);
    schema.Optional("requiredPoints", &Perk::requiredPoints);
    schema.Optional("сharacteristicRequiredPoints", &Perk::сharacteristicRequiredPoints);
    schema.Optional("сharacteristic", &Perk::сharacteristic);
    schema.Optional("skillRequiredPoints", &Perk::skillRequiredPoints);
    schema.Optional("skill", &Perk::skill);
    schema.Optional("Icon", &Perk::Icon);
    schema.Optional("perkColor", &Perk::perkColor);
}

}  // namespace greyfen
