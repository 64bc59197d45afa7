/*
 * Makes the component classes of the character window known to the registry in one call, each
 * under a fixed name.
 */
#include "ui/character_window/character_window_components.h"

#include "engine/scene/schema.h"
#include "ui/character_window/armor_stat_text.h"
#include "ui/character_window/armor_stats.h"
#include "ui/character_window/attributes_panel.h"
#include "ui/character_window/character_parameter_text.h"
#include "ui/character_window/character_parameters_stats.h"
#include "ui/character_window/character_stats_info_panel.h"
#include "ui/character_window/skill_points_text.h"
#include "ui/character_window/skill_stats.h"
#include "ui/character_window/skill_text.h"
#include "ui/character_window/upper_stat_panel.h"

namespace greyfen {

void RegisterCharacterWindowComponents(engine::ComponentRegistry& registry) {
    // Each string repeats the name of its class. A new component of this window needs its header
    // included above and a line here; if a string is changed, data that refers to the component by
    // the old name has to change with it.
    registry.Register<CharacterParametersStats>("CharacterParametersStats");
    registry.Register<CharacterParameterText>("CharacterParameterText");
    registry.Register<ArmorStats>("ArmorStats");
    registry.Register<ArmorStatText>("ArmorStatText");
    registry.Register<SkillStats>("SkillStats");
    registry.Register<SkillText>("SkillText");
    registry.Register<SkillPointsText>("SkillPointsText");
    registry.Register<AttributesPanel>("AttributesPanel");
    registry.Register<UpperStatPanel>("UpperStatPanel");
    registry.Register<CharacterStatsInfoPanel>("CharacterStatsInfoPanel");
}

}  // namespace greyfen
