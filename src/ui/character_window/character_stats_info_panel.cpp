/*
 * Binds the two text columns to their names in the scene data and does nothing else with them.
 */
#include "ui/character_window/character_stats_info_panel.h"

#include "engine/ui/ui_text.h"

namespace greyfen {

void CharacterStatsInfoPanel::Describe(engine::Schema<CharacterStatsInfoPanel>& schema) {
    schema.Optional("firstColumn", &CharacterStatsInfoPanel::firstColumn);
    schema.Optional("secondColumn", &CharacterStatsInfoPanel::secondColumn);
}

}  // namespace greyfen
