#pragma once

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace greyfen {

class PlayerStats;

/// A named passive ability of the player's character, one in each slot of the perk list: its key, costs,
/// requirements, icon and colour. A perk is learned once by spending skill points; it takes effect only while
/// an active slot of the perk window holds it. The effects themselves are coded by the key where they act.
class Perk final : public engine::Component {
public:
    /// The characteristic a perk requires, which is also its group (icon folder, colour).
    enum class characteristicEnum : std::int32_t {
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
    int characteristicRequiredPoints = 0;
    characteristicEnum characteristic = characteristicEnum::Vitality;
    int skillRequiredPoints = 0;
    skillsEnum skill = skillsEnum::Pistols;
    bool isMustOpen = false;
    bool isOpen = false;
    std::shared_ptr<const engine::Sprite> Icon;
    engine::Color perkColor = engine::Color::White();

    /// The folder of the perks' pictures, one sheet a characteristic: a perk's picture is this, its
    /// characteristic's name, ":" and its key.
    static constexpr std::string_view kPictureFolder = "art/ui/perks/";

    /// Stores the stat block that the requirements are compared with (the scene's when none is given).
    void Init(PlayerStats* playerStats);
    /// sprite becomes the perk's picture from its group's folder; none when there is no such picture.
    void LoadSprite();
    /// isMustOpen: the level, the characteristic (none for Perception) and the skill requirements are met.
    /// The skill-point cost is not part of it.
    void CheckRequired();
    /// The requirement text with a red or green value per line, kept in requiredDesc; a learned perk's text
    /// says only that it is learned.
    std::string RequiredDescription();
    /// Learns the perk for its skill points; too few points open a warning and change nothing, and a perk that
    /// is learned already stays as it is and costs nothing.
    void StudyPerk();

    /// The stat block in use: the injected one, else the scene's; nullptr without any.
    PlayerStats* Stats() const;
    /// The current value of the required characteristic (0 for Perception, which has none) and of the skill.
    float CharacteristicValue() const;
    float SkillValue() const;

protected:
    void Inject(engine::Container& container) override;

private:
    engine::Ref<PlayerStats> playerStats_;
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::Perk::characteristicEnum> {
    static constexpr const char* typeName = "characteristicEnum";
    static constexpr std::pair<greyfen::Perk::characteristicEnum, const char*> values[] = {
        {greyfen::Perk::characteristicEnum::Vitality, "Vitality"},
        {greyfen::Perk::characteristicEnum::Strength, "Strength"},
        {greyfen::Perk::characteristicEnum::Intelligence, "Intelligence"},
        {greyfen::Perk::characteristicEnum::Agility, "Agility"},
        {greyfen::Perk::characteristicEnum::Luck, "Luck"},
        {greyfen::Perk::characteristicEnum::Perception, "Perception"},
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
    schema.Optional("characteristicRequiredPoints", &Perk::characteristicRequiredPoints);
    schema.Optional("characteristic", &Perk::characteristic);
    schema.Optional("skillRequiredPoints", &Perk::skillRequiredPoints);
    schema.Optional("skill", &Perk::skill);
    schema.Optional("Icon", &Perk::Icon);
    schema.Optional("perkColor", &Perk::perkColor);
}

}  // namespace greyfen
